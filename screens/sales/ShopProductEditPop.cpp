/*
 * Builds a form that either adds a product or changes an existing one, depending on whether
 * product_ is set. The form is not drawn before the course types arrive: requestList fetches them,
 * and fillList then creates the buttons and fields, selects a type and copies in the existing
 * values. Tapping save runs checkFields, sends the request and, on success, lets onSaved announce
 * the change and close the page.
 */
#include "screens/sales/ShopProductEditPop.h"

#include "app/PickerAnswer.h"
#include "base/XCaseStringUtil.h"
#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "screens/sales/ShopProductDetailPop.h"
#include "ui/AutoTextField.h"
#include "ui/ChoiceGridNode.h"
#include "ui/FormChecks.h"

namespace {

constexpr int maxNameLength = 10;
constexpr int maxPriceLength = 5;
constexpr int devicePickerTag = 1792;

int priceIn(const FormField* field) {
    return zr::leadingInteger(form::text(field));
}

// Returns false so that a failed check can set its warning and end in one statement.
bool refuse(FormField* field, const char* warning) {
    field->setWarningText(warning);
    return false;
}

}  // namespace

bool ShopProductEditPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::addProduct));
    enableTopBarRightLanguageID(Text::save, color::white, touchHandler());
    // Hidden until fillList has built the form, since saving reads fields that do not exist yet.
    setRightButtonVisible(false);
    addList(contentFrame())->setItemsMargin(26);
    loadPop();

    devices_ = {{NeedDevice_none, NeedDevice_required, NeedDevice_optional},
                {"不用设备", "需要设备", "任意可选"},
                NeedDevice_required};
    observe(notice::updateDeviceType, [this](const Payload& answer) {
        if (const auto index = pickedIndex(answer, devices_.ids.size())) showDevice(devices_.ids[*index]);
    });
    return true;
}

// Stores the product without touching the fields; fillList copies its values in, so the call has
// to come before the form is filled.
void ShopProductEditPop::setProductItem(const ProductItem& product) {
    product_ = product;
    setTitleTextLanguageID(Text::editProduct);
}

void ShopProductEditPop::requestList(bool) {
    const auto onLoaded = onSuccess([this](json::View data) {
        NamedChoices types;
        types.read(data["rows"], "course_type_");
        courseTypes_ = types.byId();
        // On a first load without course types nothing is built, and the save button stays hidden.
        if (!courseTypes_.empty()) reloadList();
    });
    api().get_course_type_list(0, 0, onLoaded, this, true);
}

// The form

void ShopProductEditPop::fillList(RefreshListView& list) {
    auto offered = courseTypes_;
    // An existing product is offered its own type alone, so the type cannot be switched while
    // editing. If its id is not among the types, offered is empty and the fields stay hidden.
    if (product_) std::erase_if(offered, [this](const auto& type) { return type.first != product_->course_type_id; });
    typeButtons_ = ChoiceGridNode::create(offered, "product", 0, touchHandler());
    typeButtons_->addCaption("课程类型");
    list.pushBackCustomItem(typeButtons_);
    addFields();
    // Needs the fields from addFields, which it shows, hides and labels. The map is ordered by id,
    // so with types 2, 3 and 5 the form starts on 2.
    selectCourseType(offered.empty() ? std::nullopt : std::optional(offered.begin()->first));
    setRightButtonVisible(true);

    if (!product_) return;
    name_->setEditTextValue(product_->product_name);
    lowestPrice_->setEditTextValue(std::to_string(product_->low_unit_price));
    highestPrice_->setEditTextValue(std::to_string(product_->high_unit_price));
    showDevice(product_->need_device);
}

void ShopProductEditPop::addFields() {
    name_ = addEditField("input_white_bg.png", EditBox::InputMode::singleLine);
    name_->setLeftTextWithLanguageID(Text::productName);
    name_->setPlaceHolderWithLanguageID(Text::productNameHint);
    ui::addRule(name_, {0, name_->height() / 2});

    for (AutoTextField** price : {&lowestPrice_, &highestPrice_}) {
        *price = addEditField("input_empty_bg.png", EditBox::InputMode::digits);
        (*price)->setMaxLength(maxPriceLength);
    }

    device_ = addField(AutoTextField::create(AutoTextFieldType::indentedValue, 336, 0), "input_empty_bg.png");
    device_->setLeftText("连接设备");
    device_->setValueCallback("type", touchHandler());
    showDevice(NeedDevice_required);
}

AutoTextField* ShopProductEditPop::addEditField(const char* ground, EditBox::InputMode mode) {
    AutoTextField* field = addField(AutoTextField::create(AutoTextFieldType::borderlessEdit, 420, -59), ground);
    field->setInputMode(mode);
    field->setReturnType(EditBox::ReturnKey::done);
    return field;
}

AutoTextField* ShopProductEditPop::addField(AutoTextField* field, const char* ground) {
    ui::addStretchedImage(field, ground, field->size(), anchor::middle, {}, -2);
    ui::addRule(field, {0, -field->height() / 2});
    list()->pushBackCustomItem(ui::fieldRow(field));
    return field;
}

void ShopProductEditPop::selectCourseType(std::optional<int> id) {
    courseType_ = id;
    for (Node* field : {name_, lowestPrice_, highestPrice_}) field->setVisible(id.has_value());
    // Group courses have no device choice; save sends NeedDevice_none for them whatever devices_
    // holds.
    device_->setVisible(id && id != CourseType_group);
    if (!id) return;

    typeButtons_->select(*id);
    const bool perOrder = isTimeBased(*id);
    lowestPrice_->setLeftTextWithLanguageID(perOrder ? Text::lowestTotalPrice : Text::lowestUnitPrice);
    lowestPrice_->setPlaceHolderWithLanguageID(perOrder ? Text::lowestTotalPriceHint : Text::lowestUnitPriceHint);
    highestPrice_->setLeftTextWithLanguageID(perOrder ? Text::highestTotalPrice : Text::highestUnitPrice);
    highestPrice_->setPlaceHolderWithLanguageID(perOrder ? Text::highestTotalPriceHint : Text::highestUnitPriceHint);
}

void ShopProductEditPop::showDevice(int needDevice) {
    // Does nothing before the device field exists or for a value out of range. The range check
    // relies on NeedDevice_none being the lowest and NeedDevice_optional the highest of the
    // choices.
    if (!device_ || needDevice < NeedDevice_none || needDevice > NeedDevice_optional) return;
    devices_.pickedId = needDevice;
    device_->setValue(devices_.pickedName(), true, false);
}

void ShopProductEditPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "product") selectCourseType(sender->tag());
    if (name == "type") devices_.showPicker(devicePickerTag, notice::updateDeviceType);
    if (name == "RightButton") save();
}

// Saving

bool ShopProductEditPop::checkFields() {
    // Warnings of an earlier attempt go first. The checks then stop at the first failure, so one
    // warning is set at a time.
    form::clearWarnings({name_, lowestPrice_, highestPrice_});
    const std::string name = form::text(name_);
    const std::string lowest = form::text(lowestPrice_);
    const std::string highest = form::text(highestPrice_);
    if (name.empty()) return refuse(name_, "请填写课程名称");
    if (XCaseStringUtil::create(name)->getLength() > maxNameLength) return refuse(name_, "课程名称不能超过10个字");
    if (lowest.empty() || lowest == "最低价格") return refuse(lowestPrice_, "请填写最低价格");
    if (!regexmatch::checkAmount(lowest)) return refuse(lowestPrice_, "请输入正确价格");
    if (highest.empty() || highest == "最高价格") return refuse(highestPrice_, "请填写最高价格");
    if (!regexmatch::checkAmount(highest)) return refuse(highestPrice_, "请输入正确价格");
    // Compared as integers once both texts have passed their checks. Equal prices pass: 200 and
    // 200 are accepted, while 300 and 200 are refused at the highest price.
    if (priceIn(lowestPrice_) > priceIn(highestPrice_)) return refuse(highestPrice_, "最高价格不能小于最低价格");
    return true;
}

void ShopProductEditPop::save() {
    // courseType_ is empty when no type could be selected, and it is dereferenced below for a new
    // product.
    if (!courseType_ || !checkFields()) return;
    const std::string name = form::text(name_);
    const int lowest = priceIn(lowestPrice_);
    const int highest = priceIn(highestPrice_);
    const int needDevice = courseType_ == CourseType_group ? NeedDevice_none : devices_.pickedId;
    const auto done = onSuccess([this] { onSaved(); });
    if (product_) {
        api().update_product(product_->product_id, name, lowest, highest, needDevice, done, this, true);
    } else {
        api().add_product(name, *courseType_, lowest, highest, needDevice, done, this, true);
    }
}

void ShopProductEditPop::onSaved() {
    // Makes ShopProductListPop, which observes this notice, request its products again.
    post(notice::refreshShopProductList);
    // The product's page would go on showing the old values.
    layers().removePopWithLayer(layers().getLayerWithIndex(ShopProductDetailPop::number), {}, false, 0, false);
    close();
}
