/*
 * Composes one package and leaves it as a draft in the shared product list. Loaded products are
 * grouped by type; choosing a type selects its first package, and choosing a package rebuilds the
 * price choices, so a reset runs from type down to price. Pickers answer through the notices
 * observed in init, and the rows are rebuilt from the current picks. Confirming checks seller and
 * payment, appends the draft, announces the sale, and then closes or goes on to the body data.
 */
#include "screens/sales/AddUserTargetStepFirstPop.h"

#include <algorithm>

#include "app/PickerAnswer.h"
#include "base/StringUtils.h"
#include "screens/Screen.h"
#include "screens/sales/PackageRows.h"
#include "ui/ChoiceGridNode.h"

namespace {

constexpr int maxLessons = 500;
// Counted from zero, so the picker offers 0 to 99 gift lessons and the picked position equals the
// number given.
constexpr int giftChoices = 100;
/// As many prices as the five digits of the product form allow.
constexpr long long maxPriceChoices = 100'000;
constexpr int pricePickerTag = 305;
constexpr int giftPickerTag = 306;
constexpr float buttonMargin = 52;

// Type and price bounds are required here because grouping and the price choices are built on
// them; a row lacking one is dropped.
bool readTypedProduct(json::View row, ProductItem& product) {
    return row.has("product_type_id") && row.has("product_type_name") && row.has("low_unit_price") &&
           row.has("high_unit_price") && readProduct(row, product);
}

// Guards positions stored in a draft, since the list may have changed in the meantime: position 7
// among 5 packages becomes 0.
int indexOrFirst(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

}  // namespace

bool AddUserTargetStepFirstPop::init() {
    if (!SaleFormLayer::init()) return false;
    addButtons();
    // The list's lower edge is measured from the save button, so addButtons has to run first.
    addList(contentFrame(saveButton_->frame().top() + buttonMargin));
    gifts_ = NamedChoices::numbers(0, giftChoices, "节");
    observe(notice::updateClassItemCourse, [this](const Payload& answer) { updateCourse(answer); });
    observeChoice(notice::updateClassItemPrice, prices_);
    observeChoice(notice::updateClassItemExternal, gifts_);
    return true;
}

// Both buttons are created with the same margin and setStudentId shows one of them. They stay
// disabled until products have arrived.
void AddUserTargetStepFirstPop::addButtons() {
    nextButton_ = ui::addLongButton(this, "next", "下一步", buttonMargin, touchHandler());
    saveButton_ = ui::addLongButton(this, "save", "完成", buttonMargin, touchHandler());
    nextButton_->setVisible(false);
    enableButtons(false);
}

void AddUserTargetStepFirstPop::enableButtons(bool enabled) {
    nextButton_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
}

void AddUserTargetStepFirstPop::setStudentId(int studentId, bool, bool withNext) {
    studentId_ = studentId;
    nextButton_->setVisible(withNext);
    saveButton_->setVisible(!withNext);
    setRightButtonVisible(withNext);
}

// The draft has to be set before the products arrive: onProductsLoaded looks up its product id to
// find the type to open.
void AddUserTargetStepFirstPop::setStudentInfo(int studentId, const ProductItem& draft) {
    studentId_ = studentId;
    draft_ = draft;
    nextButton_->setVisible(false);
    saveButton_->setVisible(false);
}

// The values

void AddUserTargetStepFirstPop::onProductsLoaded(json::View rows) {
    std::optional<int> draftType;
    for (const ProductItem& product : readRows(rows, readTypedProduct)) {
        productTypeMap_[product.product_type_id].push_back(product);
        if (!draftType && product.product_id == draft_.product_id) draftType = product.product_type_id;
    }
    requestPaymentTypesAndStaff();
    // Without a matching draft the lowest type id opens, as the map is ordered by id. The type is
    // selected before the draft is restored because selectType resets the package, lesson and gift
    // picks.
    if (!productTypeMap_.empty()) selectType(draftType.value_or(productTypeMap_.begin()->first));
    if (draftType) restoreDraft();
    enableButtons(true);
    reloadList();
}

void AddUserTargetStepFirstPop::onChoicesLoaded() {
    paymentTypes_.keepPickListed();
    reloadList();
}

// Expects a type that has products, since selectPackage reads the first one at once. Expiry,
// seller and payment go back to the draft's values on each change of type; without a draft seller
// the signed-in user is preset.
void AddUserTargetStepFirstPop::selectType(int typeId) {
    typeId_ = typeId;
    packages_ = productTypeMap_[typeId];
    selectPackage(0);
    lessonIndex_ = 0;
    gifts_.pickFirst();
    expiryDate_ = draft_.draft_expiry;
    sellers_.pickedId = draft_.draft_seller_id != 0 ? draft_.draft_seller_id : api().getUserID();
    paymentTypes_.pickedId = draft_.draft_payment_type_id;
    paymentTypes_.keepPickListed();
}

// The package comes first: selectPackage replaces the prices and moves their pick to the middle,
// which would overwrite a price restored earlier.
void AddUserTargetStepFirstPop::restoreDraft() {
    selectPackage(indexOrFirst(draft_.draft_package_index, packages_.size()));
    lessonIndex_ = indexOrFirst(draft_.draft_lesson_index, maxLessons);
    prices_.pickedId = indexOrFirst(draft_.draft_price_index, prices_.ids.size());
    gifts_.pickedId = indexOrFirst(draft_.draft_gift_index, giftChoices);
}

// Offers each whole price from low to high and presets the middle one: 100 to 300 gives 201
// choices and position 100, which is 200元. The pick is an offset from the low price, not a price.
// Bounds in reverse order give a count of 0, and unitPrice() then returns 0. The subtraction is
// done in 64 bits so that it can't overflow.
void AddUserTargetStepFirstPop::selectPackage(int index) {
    packageIndex_ = index;
    const long long range = static_cast<long long>(package().high_unit_price) - package().low_unit_price + 1;
    const int count = static_cast<int>(std::clamp(range, 0LL, maxPriceChoices));
    prices_ = NamedChoices::numbers(package().low_unit_price, count, "元/节");
    prices_.pickedId = count / 2;
}

void AddUserTargetStepFirstPop::updateCourse(const Payload& answer) {
    const auto columns = zr::StringUtils::split(answer.value_or(""), '|');
    if (columns.size() != 2) return;
    const auto package = pickedIndex(columns[0], packages_.size());
    const auto lesson = pickedIndex(columns[1], maxLessons);
    // Both columns must be valid before anything changes, so a bad answer leaves the form as it
    // was. A new package answer also resets the price to the middle.
    if (!package || !lesson) return;
    selectPackage(*package);
    lessonIndex_ = *lesson;
    noteChange();
}

std::string AddUserTargetStepFirstPop::totalText() const {
    return format("%lld元", static_cast<long long>(unitPrice()) * lessons());
}

// The form

void AddUserTargetStepFirstPop::createTopButtonList() {
    std::map<int, std::string> types;
    // front() is valid because a type enters the map together with its first product.
    for (const auto& [id, products] : productTypeMap_) types[id] = products.front().product_type_name;
    auto* tabs = ChoiceGridNode::create(types, "first", 20, touchHandler());
    tabs->addCaption("课程种类");
    tabs->select(typeId_);
    list()->pushBackCustomItem(tabs);
}

void AddUserTargetStepFirstPop::fillList(RefreshListView& list) {
    createTopButtonList();
    if (packages_.empty()) return;

    using packageRows::addChoice;
    addChoice(list, packageRow, "课程名称/课时数", format("%s(%d节)", package().product_name.c_str(), lessons()),
              "请选择课程名称/课时数");
    packageRows::addTotal(addChoice(list, priceRow, "课程单价", prices_.pickedName(), "请选择课程单价"), totalText());
    addChoice(list, giftRow, "赠送课时", gifts_.pickedName(), "请选择赠送课时");
    addChoice(list, expiryRow, "到期时间", expiryDate_, "不限时间");
    addChoice(list, sellerRow, "业绩归属", sellers_.pickedName(), "请选择业绩归属");
    addChoice(list, paymentRow, "付款方式", paymentTypes_.pickedName(), "请选择付款方式");
}

void AddUserTargetStepFirstPop::onRowSelected(RefreshListView& list) {
    switch (list.selectedTag()) {
        case packageRow: return pickPackage();
        case priceRow: return prices_.showPicker(pricePickerTag, notice::updateClassItemPrice);
        case giftRow: return gifts_.showPicker(giftPickerTag, notice::updateClassItemExternal);
        case expiryRow: return pickExpiryDate();
        case sellerRow: return pickSeller();
        case paymentRow: return pickPaymentType();
        default: return;
    }
}

void AddUserTargetStepFirstPop::pickPackage() {
    std::vector<std::string> names;
    for (const ProductItem& product : packages_) names.push_back(product.product_name);
    // The picker takes one lesson column per package; all are the same, 1 to 500, so position 9
    // means 10 lessons.
    const std::vector lessonColumns(names.size(), NamedChoices::numbers(1, maxLessons, "节").names);
    logic().showMultListPicker(names, lessonColumns, notice::updateClassItemCourse, 160, 60, packageIndex_,
                               lessonIndex_, "", 0);
}

void AddUserTargetStepFirstPop::touchEvent(Node* sender, TouchPhase phase) {
    SaleFormLayer::touchEvent(sender, phase);
    const std::string name = ui::tappedName(sender, phase);
    if (name == "first") {
        // A tab's tag is its type id.
        selectType(sender->tag());
        noteChange();
    }
    if (name == "save") confirmPackage(false);
    if (name == "next") confirm("购课后将无法修改，确定购课吗？", [this] { confirmPackage(true); });
}

void AddUserTargetStepFirstPop::confirmPackage(bool withNext) {
    // package() indexes without a check, so an empty package list has to stop here, before
    // makeDraft.
    if (!checkSellerAndPayment() || packages_.empty()) return;
    logic().productList.push_back(makeDraft());
    announceSale();
    withNext ? continueWithBodyData() : close();
}

// Keeps the picked positions, which restoreDraft needs to show the form again, next to the values
// they stand for. Ten lessons with two gifts are named "10+2"; without gifts just "10".
ProductItem AddUserTargetStepFirstPop::makeDraft() const {
    const char* name = package().product_name.c_str();
    const int gift = gifts_.pickedId;
    return {.product_id = package().product_id,
            .product_name = gift > 0 ? format("%s(课程数：%d+%d)", name, lessons(), gift)
                                     : format("%s(课程数：%d)", name, lessons()),
            .subtitle = "总价:" + totalText(),
            .draft_expiry = expiryDate_,
            .draft_package_index = packageIndex_,
            .draft_lesson_index = lessonIndex_,
            .draft_price_index = prices_.pickedId,
            .draft_gift_index = gift,
            .draft_lessons = lessons(),
            .draft_gift_lessons = gift,
            .draft_unit_price = unitPrice(),
            .draft_payment_type_id = paymentTypes_.pickedId,
            .draft_seller_id = sellers_.pickedId};
}
