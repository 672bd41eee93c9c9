/*
 * One form that sells a package, changes an order or just displays one. `onProductsLoaded`
 * requests the other choices, and the answer that brings `pendingLists_` to zero fills in the
 * order, if there is one, and builds the rows. Edits change the value members, and `onFormChanged`
 * rebuilds the rows from them and decides whether the bottom button is enabled. That button opens
 * a summary, whose confirm button calls `sendOrder`. The order has to be set before the choices
 * are in, since its values are copied then.
 */
#include "screens/sales/AddUserBuyCoursePop.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/regexmatch.h"
#include "base/util.h"
#include "screens/Screen.h"
#include "screens/sales/PackageRows.h"
#include "ui/ChoiceGridNode.h"

namespace {

constexpr int maxLessons = 100;
constexpr int maxPriceLength = 7;
constexpr float answerHeight = 100;

void addAnswers(Node* box, const char* cancelName, const char* confirmName, const TouchCallback& onTouch) {
    // Each answer takes half the box: in a box 600 wide, both are 300 wide and the second starts
    // at x 300.
    const Size half{box->width() / 2, answerHeight};
    const auto add = [&](const char* name, const char* pressed, const char* title, Color color, float x) {
        ui::addButton(box,
                      {.name = name,
                       .pressed = pressed,
                       .size = half,
                       .title = title,
                       .style = {font::regular, 32, color},
                       .anchor = anchor::bottomLeft,
                       .position = {x, 0}},
                      onTouch);
    };
    add(cancelName, "dialog_left_pressed.png", "取消", color::text, 0);
    add(confirmName, "dialog_right_pressed.png", "确认", color::accent, half.width);
    ui::addStretchedImage(box, "mini_line.png", {box->width(), 2}, anchor::middle, {half.width, answerHeight});
    ui::addStretchedImage(box, "mini_line.png", {2, answerHeight}, anchor::middleBottom, {half.width, 0});
}

}  // namespace

bool AddUserBuyCoursePop::init() {
    if (!SaleFormLayer::init()) return false;
    addList(contentFrame(bottomBarHeight));
    mainButton_ = addBottomBar("courseBtn", " ");
    mainButton_->setEnabled(false);
    // The button's parent is the bar, which stays hidden until `setStudentId` shows it.
    mainButton_->parent()->setVisible(false);

    // The id of each choice is the count itself, so `pickedId` can be used directly as a number of
    // lessons, and an order's `paid_course` can be assigned to it.
    for (int count = 1; count <= maxLessons; ++count) lessonCounts_.add(count, std::to_string(count));
    observeChoice(notice::updateClassItemProduct, products_, [this] { updateProduct(); });
    observeChoice(notice::updateClassItemCourse, lessonCounts_);
    observe(notice::updateClassItemCreateTime, [this](const Payload& date) { updateCreateTime(date); });
    return true;
}

void AddUserBuyCoursePop::setStudentId(int studentId, Mode mode) {
    studentId_ = studentId;
    mode_ = mode;
    // The later call wins: `setOrderInfo` makes the form read-only and hides the bar, and this
    // undoes both. To edit an order, set it first and then call this with a mode.
    readOnly_ = false;
    showBottomBar(true);
    // Without a mode the button keeps its blank title, and `sendOrder` sends nothing.
    if (mode == Mode::none) return;
    mainButton_->setTitle(mode == Mode::afterEnrolment ? "下一步" : mode == Mode::anotherPackage ? "完成" : "修改");
    setRightButtonVisible(mode == Mode::afterEnrolment);
}

void AddUserBuyCoursePop::setStudentInfo(const StudentClassItem& order) {
    // Translates the class item into an `OrderItem`, so that both kinds of record are shown by the
    // same code. Fields not named here keep their defaults.
    setOrderInfo({.student_order_id = order.course_id,
                  .total_price = order.total_price,
                  .paid_course = order.paid_course,
                  .seller_id = order.seller_id,
                  .seller_nickname = order.seller_nickname,
                  .expiry_date = order.end_clock,
                  .purchase_date = order.course_bespeak_begin_time,
                  .target_types = order.target_type_list,
                  .product_name = order.product_name,
                  .course_type_id = order.course_type_id,
                  .payment_type_id = order.payment_type_id});
}

void AddUserBuyCoursePop::setOrderInfo(const OrderItem& order) {
    orderRecord_ = order;
    readOnly_ = true;
    setRightButtonVisible(false);
    showBottomBar(false);
}

void AddUserBuyCoursePop::showBottomBar(bool visible) {
    mainButton_->parent()->setVisible(visible);
    // The list takes over the bar's space while the bar is hidden and gives it back when it shows,
    // so its last row isn't covered.
    const Rect frame = contentFrame(visible ? bottomBarHeight : 0);
    list()->setSize(frame.size());
    list()->setPosition(frame.origin());
}

// The values

void AddUserBuyCoursePop::onProductsLoaded(json::View rows) {
    // Of several rows for one package, the first counts.
    for (const ProductItem& product : readRows(rows, readProduct)) {
        // The map also serves as the check for duplicates: `emplace` reports false for an id it
        // already has, and the picker then gets no second entry.
        if (courseTypes_.emplace(product.product_id, product.course_type_id).second) {
            products_.add(product.product_id, product.product_name);
        }
    }
    requestPaymentTypesAndStaff();
    const auto onTargets = onSuccess([this](json::View data) {
        targetTypes_.read(data["rows"], "target_type_");
        onChoicesLoaded();
    });
    api().get_target_type_list(0, 0, onTargets, this, true);
}

void AddUserBuyCoursePop::onChoicesLoaded() {
    // The answers may come in any order; only the one that brings the count to exactly zero goes
    // on. With three pending, the first two return here.
    if (--pendingLists_ != 0) return;
    // Needs all choices, since the order's targets are matched against the loaded types, and must
    // precede the reload that shows the values.
    if (showsOrder()) presetForOrder();
    reloadList();
}

void AddUserBuyCoursePop::updateProduct() {
    // The picked id comes from `products_`, which is filled together with this map, so the lookup
    // finds an entry.
    courseTypeId_ = courseTypes_[products_.pickedId];
    lessonCounts_.pickFirst();
    // Nothing entered for the former package carries over. With the price and the targets empty,
    // `onFormChanged` keeps the button disabled until both are given again.
    priceText_.clear();
    purchaseDate_ = util::getNowDate();
    expiryDate_.clear();
    sellers_.pickFirst();
    paymentTypes_.pickFirst();
    selectedTargets_.clear();
}

void AddUserBuyCoursePop::updateCreateTime(const Payload& date) {
    // A notice without a date leaves the purchase date as it is.
    if (!date) return;
    purchaseDate_ = *date;
    onFormChanged();
}

void AddUserBuyCoursePop::presetForOrder() {
    courseTypeId_ = orderRecord_.course_type_id;
    lessonCounts_.pickedId = orderRecord_.paid_course;
    // Carries the unit, like the text from `confirmPrice`, so the rows and the summary can show
    // either as it stands.
    priceText_ = format("%.02f元", orderRecord_.total_price);
    purchaseDate_ = orderRecord_.purchase_date;
    expiryDate_ = orderRecord_.expiry_date;
    sellers_.pickedId = orderRecord_.seller_id;
    paymentTypes_.pickedId = orderRecord_.payment_type_id;
    // Walks the loaded types instead of the order's own ids, so an id that is no longer offered is
    // left out. It appends without clearing, which relies on this running once, when the count
    // reaches zero.
    for (const auto& [id, name] : targetTypes_.byId()) {
        if (orderRecord_.target_types.contains(id)) selectedTargets_.push_back(id);
    }
}

int AddUserBuyCoursePop::totalPrice() const {
    // Takes the number from in front of the unit: "1200元" gives 1200.
    return zr::leadingInteger(priceText_);
}

std::string AddUserBuyCoursePop::sellerName() const {
    // The order still names a seller who has left the shop.
    const bool recorded =
        showsOrder() && sellers_.pickedId == orderRecord_.seller_id && !orderRecord_.seller_nickname.empty();
    // The recorded name holds only while the order's own seller is picked. After another pick, or
    // if no name was recorded, the name comes from the loaded list.
    return recorded ? orderRecord_.seller_nickname : sellers_.pickedName();
}

// The form

void AddUserBuyCoursePop::fillList(RefreshListView& list) {
    // Stays empty until the choices are in, as names could not be looked up yet.
    if (pendingLists_ > 0) return;
    addRow(packageRow, "购买课程名称", packageName(), "请选择课程名称");
    packageRows::addGap(list);
    // A new sale shows just the package row until a package is picked, because the other rows
    // depend on it. An order has its values already.
    if (!showsOrder() && !products_.pickedPosition()) return;
    initWithDetailForm();
}

void AddUserBuyCoursePop::addRow(Row row, const std::string& caption, const std::string& value,
                                 const std::string& placeholder) {
    AddTextFormNode* node = packageRows::addChoice(*list(), row, caption, value, placeholder);
    node->setRightIcon("arrow_right.png");
    // Must agree with `onRowSelected`: the package can be picked only for a new sale, the other
    // rows whenever the form isn't read-only.
    node->setRightIconState(row == packageRow ? !showsOrder() : !readOnly_);
}

void AddUserBuyCoursePop::addTargetBlock() {
    std::map<int, std::string> targets;
    // With neither an order on display nor a mode, the grid stays empty and gets a fixed height
    // below, which leaves room for its caption.
    if (readOnly_ || mode_ != Mode::none) targets = targetTypes_.byId();
    auto* block = ChoiceGridNode::create(targets, "target", 20, touchHandler());
    if (targets.empty()) block->setSize({width(), 112});
    block->addCaption("训练目标", font::semibold, {40, 32});
    for (const auto& [id, name] : targets) block->mark(id, std::ranges::count(selectedTargets_, id) > 0);
    list()->pushBackCustomItem(block);
}

void AddUserBuyCoursePop::initWithDetailForm() {
    addTargetBlock();
    // A package sold by expiry alone has no lesson count to choose; the summary in
    // `initWithConfirmDate` makes the same distinction.
    if (!expiryOnly()) addRow(lessonRow, "购买课时", format("%d节", paidCourse()), "请选择购买课时数");
    addRow(priceRow, expiryOnly() ? "订单总价" : "课程总价", priceText_, "请输入课程总价");
    addRow(purchaseDateRow, "购买时间", purchaseDate_, "请选择购买时间");
    addRow(expiryRow, "到期时间", expiryDate_, expiryOnly() ? "请选择到期时间" : "不限时间");
    // A read-only form gets no prompt, since its rows can't be picked.
    addRow(sellerRow, "业绩归属", sellerName(), readOnly_ ? "" : "请选择业绩归属");
    addRow(paymentRow, "付款方式", paymentTypes_.pickedName(), readOnly_ ? "" : "请选择付款方式");
}

void AddUserBuyCoursePop::onRowSelected(RefreshListView& list) {
    // Covers the rows only. The targets are buttons that report through `touchEvent`, so
    // `toggleTarget` has a check of its own.
    if (readOnly_) return;
    switch (list.selectedTag()) {
        case packageRow:
            if (!showsOrder()) products_.showPicker(namePickerTag, notice::updateClassItemProduct);
            return;
        case lessonRow: return lessonCounts_.showPicker(namePickerTag, notice::updateClassItemCourse);
        case priceRow: return createInputBox();
        // The picked date comes back as a notice, which `updateCreateTime` handles.
        case purchaseDateRow: return logic().showBirthPicker(purchaseDate_, notice::updateClassItemCreateTime, true);
        case expiryRow: return pickExpiryDate();
        case sellerRow: return pickSeller();
        case paymentRow: return pickPaymentType();
        default: return;
    }
}

void AddUserBuyCoursePop::onFormChanged() {
    reloadList();
    const bool lacksExpiry = expiryOnly() && expiryDate_.empty();
    // Requires a price, at least one target and, for a package sold by expiry alone, an expiry
    // date. Seller and payment type are checked only on sending.
    mainButton_->setEnabled(!priceText_.empty() && !lacksExpiry && !selectedTargets_.empty());
}

void AddUserBuyCoursePop::toggleTarget(int id) {
    if (readOnly_) return;
    // `erase` returns how many it removed, and zero means the target wasn't selected yet. From 3
    // and 5, a tap on 5 leaves 3, while a tap on 7 adds it at the end.
    if (std::erase(selectedTargets_, id) == 0) selectedTargets_.push_back(id);
    onFormChanged();
}

void AddUserBuyCoursePop::touchEvent(Node* sender, TouchPhase phase) {
    SaleFormLayer::touchEvent(sender, phase);
    const std::string name = ui::tappedName(sender, phase);
    if (name == "target") toggleTarget(sender->tag());
    if (name == "inputCancel" || name == "cancel") closeOverlay();
    if (name == "inputConfirm") confirmPrice();
    if (name == "courseBtn") initWithConfirmDate();
    if (name == "confirm") sendOrder();
}

// The price box and the confirmation

Node* AddUserBuyCoursePop::openOverlay(float height, const char* cancelName, const char* confirmName) {
    closeOverlay();
    // Has to follow `closeOverlay`, which enables the bar buttons again even if nothing was open.
    setBarButtonsEnabled(false);
    // Gets no touch handler, so a tap beside the box doesn't close it.
    overlay_ = ui::addButton(
        this, {.name = "pop", .picture = "black_bg.png", .size = contentFrame().size(), .anchor = anchor::bottomLeft});
    auto* box = ui::addStretchedImage(overlay_, "prompt_box_bg.png", {0, height}, anchor::middle, overlay_->center());
    addAnswers(box, cancelName, confirmName, touchHandler());
    return box;
}

void AddUserBuyCoursePop::closeOverlay() {
    // Editing ends before the overlay goes, because the edit box lies inside it. `exchange` clears
    // each member before the call on it, so a nested call finds nothing left to close, and calling
    // this with no overlay open does no harm.
    if (priceEdit_) std::exchange(priceEdit_, nullptr)->endEditing();
    if (overlay_) std::exchange(overlay_, nullptr)->removeFromParent();
    setBarButtonsEnabled(true);
}

void AddUserBuyCoursePop::setBarButtonsEnabled(bool enabled) {
    const int opacity = enabled ? 255 : 150;
    setLeftBtnEnabled(enabled);
    setRightBtnEnabled(enabled);
    setLeftBtnOpacity(opacity);
    setRightBtnOpacity(opacity);
}

void AddUserBuyCoursePop::createInputBox() {
    Node* box = openOverlay(212, "inputCancel", "inputConfirm");
    // Puts the upper edge 40 below the top of the overlay: the box is 212 high, so its centre lies
    // 146 down. The space below is left for the keyboard.
    box->setY(overlay_->height() - 40 - box->height() / 2);
    const auto* sign =
        ui::addLabel(box, "¥", {font::regular, 38, color::muted}, anchor::middle, {200, box->height() - 56});
    priceEdit_ = ui::place(box, EditBox::create({262, 48}, style::large), {sign->frame().right() + 20, sign->y()});
    priceEdit_->setAnchor(anchor::middleLeft);
    priceEdit_->setInputMode(EditBox::InputMode::digits);
    priceEdit_->setReturnKey(EditBox::ReturnKey::done);
    priceEdit_->setMaxLength(maxPriceLength);
    priceEdit_->beginEditing();
}

void AddUserBuyCoursePop::confirmPrice() {
    if (!priceEdit_) return;
    priceEdit_->endEditing();
    setBarButtonsEnabled(true);
    // Read before `closeOverlay`, which drops the edit box. A text that fails the check below
    // leaves the box open for correction and the former price in place.
    const std::string price = regexmatch::filterNullCharacter(priceEdit_->text());
    if (!regexmatch::checkAmount(price)) return layers().addTips("请输入正确价格");
    priceText_ = format("%s元", price.c_str());
    closeOverlay();
    // Comes after the price is stored, since the rows and the button's state are derived from it.
    onFormChanged();
}

void AddUserBuyCoursePop::initWithConfirmDate() {
    Node* box = openOverlay(498, "cancel", "confirm");
    ui::addLabel(box, "课程信息", style::large, anchor::middleTop, {box->width() / 2, box->height() - 52});
    float top = box->height() - 130;
    const auto addLine = [&](const char* caption, const std::string& value) {
        const auto* label = ui::addLabel(box, caption, style::bodyMuted, anchor::topLeft, {40, top});
        ui::addLabel(box, value, style::body, anchor::topRight, {box->width() - 40, top});
        // Moves the next line down by the caption's height and 26 more: after a caption 34 high it
        // starts 60 lower.
        top -= label->height() + 26;
    };

    addLine("课程名称", packageName());
    // The summary ends here for a package sold by expiry alone, as there are no lessons to list or
    // to divide the price by.
    if (expiryOnly()) return addLine("订单总价", priceText_);
    addLine("购买数量", format("%d节", paidCourse()));
    addLine("支付总价", priceText_);
    // The cast keeps the fraction: 1000 for 48 lessons gives 20.83, not 20. With no lessons it
    // shows 0.00 and doesn't divide.
    addLine("课程单价", format("%.02f元", paidCourse() > 0 ? static_cast<double>(totalPrice()) / paidCourse() : 0));
}

void AddUserBuyCoursePop::sendOrder() {
    // The last check before sending; a missing seller or payment type stops the order here, as the
    // button's state doesn't depend on them.
    if (mode_ == Mode::none || !checkSellerAndPayment()) return;
    constexpr int noFreeCourse = 0;
    constexpr int noCoach = 0;
    const bool change = mode_ == Mode::changeOrder;
    // `change` is captured by value, because the answer arrives after this method has returned.
    const auto onSold = onSuccess([this, change] {
        // A changed order is announced with its id, a new sale without one.
        announceSale(change ? Payload(std::to_string(orderRecord_.student_order_id)) : std::nullopt);
        // Only a sale right after enrolment goes on to the body data; the other modes close the
        // form.
        mode_ == Mode::afterEnrolment ? continueWithBodyData() : close();
    });
    if (change) {
        // A change is addressed by the order's id and sends no product, which fits the package row
        // being locked for an order. A new sale names the student and the picked product instead.
        api().update_student_order(orderRecord_.student_order_id, paidCourse(), noFreeCourse, totalPrice(),
                                   paymentTypes_.pickedId, sellers_.pickedId, expiryDate_, purchaseDate_,
                                   selectedTargets_, onSold, this, true);
    } else {
        api().add_student_product(studentId_, products_.pickedId, paidCourse(), noFreeCourse, totalPrice(),
                                  paymentTypes_.pickedId, sellers_.pickedId, noCoach, expiryDate_, purchaseDate_,
                                  selectedTargets_, onSold, this, true);
    }
}
