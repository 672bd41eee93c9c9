/*
 * Runs the common part of selling a package. Each time the form appears it asks for the packages
 * and hands them to the derived form; the payment types and staff come from two further requests,
 * each followed by onChoicesLoaded. Pickers answer through notices observed from init on, and an
 * accepted answer updates the kept value and goes through noteChange, which marks the form as
 * changed and has it shown anew.
 */
#include "screens/sales/SaleFormLayer.h"

#include "app/PickerAnswer.h"
#include "app/ScreenRoles.h"
#include "screens/Screen.h"
#include "screens/members/GuideAddUserBodyPop.h"
#include "screens/members/StudentListMgrLayer.h"

namespace {

constexpr int anySaleStatus = -1;
constexpr int paymentPickerTag = 309;

}  // namespace

bool SaleFormLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::buyPackage));
    enableTopBarRightLanguageID(Text::leave, color::white, touchHandler());
    emptyLabel_ = ui::addLabel(this, "店铺暂无课程", style::large, anchor::middle, center());
    emptyLabel_->setVisible(false);
    loadPop();

    observeChoice(notice::updateClassItemSale, sellers_);
    observeChoice(notice::updateClassItemPay, paymentTypes_);
    observe(notice::updateClassItemMaxtime, [this](const Payload& date) { updateMaxtime(date); });
    return true;
}

void SaleFormLayer::viewWillAppear() {
    const auto onLoaded = onSuccess([this](json::View data) {
        const json::View rows = data["rows"];
        if (!rows.isArray()) return;
        // Set both ways, since the form may appear again after packages have been added.
        emptyLabel_->setVisible(rows.empty());
        rows.empty() ? onNoProducts() : onProductsLoaded(rows);
    });
    api().get_shop_product_list(0, 0, 0, anySaleStatus, 0, 0, onLoaded, this, true);
}

void SaleFormLayer::requestPaymentTypesAndStaff() {
    const auto onPaymentTypes = onSuccess([this](json::View data) {
        paymentTypes_.read(data["rows"], "payment_type_");
        // The two replies may come in either order, so onChoicesLoaded has to cope with the other
        // list still being empty.
        onChoicesLoaded();
    });
    // Fills a list of its own and touches no member, leaving the handover to onSellers.
    const auto readSellers = [](json::View data) {
        NamedChoices sellers;
        sellers.read(data["rows"], "staff_", "nickname");
        return sellers;
    };
    const auto onSellers = [this](NamedChoices& sellers) {
        // Only the entries are swapped. Assigning the whole struct would also reset pickedId to 0
        // and lose a seller picked earlier.
        sellers_.ids.swap(sellers.ids);
        sellers_.names.swap(sellers.names);
        onChoicesLoaded();
    };
    const auto onStaff = onRead<NamedChoices>(readSellers, onSellers);
    api().get_payment_type_list(0, 0, onPaymentTypes, this, true);
    api().get_shop_staff_list(0, 0, onStaff, this, true);
}

// Pickers

void SaleFormLayer::noteChange() {
    changed_ = true;
    onFormChanged();
}

void SaleFormLayer::observeChoice(const char* answerName, NamedChoices& choices, std::function<void()> then) {
    observe(answerName, [this, &choices, then](const Payload& answer) {
        // The choices are captured by reference, so the answer is checked against the list as it
        // is now. One that gives no index changes nothing and does not mark the form as changed.
        const auto index = pickedIndex(answer, choices.ids.size());
        if (!index) return;
        choices.pickedId = choices.ids[*index];
        if (then) then();
        noteChange();
    });
}

void SaleFormLayer::updateMaxtime(const Payload& date) {
    // A notice without a payload leaves the date alone, whereas an empty string is stored and
    // means no expiry.
    if (!date) return;
    expiryDate_ = *date;
    noteChange();
}

void SaleFormLayer::pickExpiryDate() {
    logic().showBirthPicker(expiryDate_, notice::updateClassItemMaxtime, true);
}

void SaleFormLayer::pickSeller() {
    if (sellers_.ids.empty()) return layers().addTips("暂无人员可选", false);
    sellers_.showPicker(namePickerTag, notice::updateClassItemSale);
}

void SaleFormLayer::pickPaymentType() {
    if (paymentTypes_.ids.empty()) return layers().addTips("没有获取到付款方式", false);
    paymentTypes_.showPicker(paymentPickerTag, notice::updateClassItemPay);
}

bool SaleFormLayer::checkSellerAndPayment() {
    const auto check = [](const NamedChoices& choices, const char* whenMissing) {
        // An id of 0 counts as nothing picked even if it is listed. The position is checked as
        // well, because a reload can drop the entry that was picked.
        const bool picked = choices.pickedId != 0 && choices.pickedPosition();
        if (!picked) layers().addTips(whenMissing, false);
        return picked;
    };
    // The payment type is checked only once the seller is there, so one toast appears at a time.
    return check(sellers_, "请选择业绩归属") && check(paymentTypes_, "请选择付款方式");
}

// The ways out

void SaleFormLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) closeEditor(changed_);
    // Asks on every tap, whether or not anything has changed, unlike the back button, which passes
    // changed_ on.
    if (name == "RightButton") confirm("确定退出编辑吗？", [this] { leaveEnrolment(true); });
}

void SaleFormLayer::announceSale(const Payload& orderId) {
    post(notice::refreshCoursesList);
    post(notice::updateBodyData);
    // The order list reacts only to the id of an order that it holds.
    post(notice::refreshProductList, orderId);
}

void SaleFormLayer::leaveEnrolment(bool animate) {
    layers().removePopWithLayer(this, {}, true, 1, animate);
    layers().slideBack(StudentListMgrLayer::number);
}

void SaleFormLayer::continueWithBodyData() {
    leaveEnrolment(false);
    auto* guide = dynamic_cast<BodyGuideRole*>(layers().showLayerWithIndex(GuideAddUserBodyPop::number, true));
    // The cast gives null when no layer came back or it lacks the role; the guide then gets no
    // student.
    if (guide) guide->setStudentInfo(studentId_, true);
}
