/*
 * Resets a password in two steps: an SMS code is requested for the phone number, then the code and
 * the new password are sent together. The reset button stays disabled until a code has been sent
 * successfully. Both steps share one `request_`, so neither can start while the other is waiting
 * for its reply.
 */
#include "screens/account/ResetPasswordLayer.h"

#include "screens/Screen.h"
#include "screens/account/RowStack.h"
#include "ui/FormChecks.h"

bool ResetPasswordLayer::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::forgotPassword));
    loadPop();
    addFields();
    addResetButton();
    return true;
}

void ResetPasswordLayer::addFields() {
    RowStack rows(this);
    // Loops over the addresses of the base class's pointers, so that each new field is stored in
    // its member.
    for (auto** field : {&phone_, &code_, &password_, &confirmation_}) {
        *field = rows.add(AutoTextField::create(AutoTextFieldType::borderlessEdit, 420, -59));
        ui::addRule(this, {width() / 2, rows.bottom()});
    }
    setUpFields(Text::newPassword);
    // Uses the stack's bottom after the last row, so it has to follow the loop.
    rows.addPasswordRule(style::bodySecondary, 26);
}

void ResetPasswordLayer::addResetButton() {
    resetButton_ = ui::addButton(this,
                                 {.name = "reset",
                                  .picture = "change_password_bg.png",
                                  .disabled = "long_button_disabled.png",
                                  .size = Size(0.85 * width(), 0),
                                  .title = tr(Text::resetPassword),
                                  .style = style::plainLargeWhite,
                                  .anchor = anchor::middleTop,
                                  .position = confirmation_->position() - Vec2(0, confirmation_->height() / 2 + 182)},
                                 touchHandler());
    resetButton_->setEnabled(false);
}

void ResetPasswordLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "reset") resetPassword();
}

void ResetPasswordLayer::sendSMS() {
    form::clearWarnings({phone_});
    const auto phone = form::phone(phone_);
    // The phone number is checked first, so a bad one is still reported while a request is
    // pending; the tap is otherwise ignored.
    if (!phone || request_.isPending()) return;
    const auto onDone = onReply([this](const Reply& reply) { onSendCodeDone(reply); });
    api().student_bind_code(*phone, SMSType_resetPassword, request_.track(onDone), this, true);
}

void ResetPasswordLayer::onSendCodeDone(const Reply& reply) {
    // The button is left as it was, so a failed resend does not disable it after an earlier
    // success.
    if (!reply.ok()) return showRefusal(reply, form::accountRefused);
    code_->startCountdown();
    resetButton_->setEnabled(true);
}

void ResetPasswordLayer::resetPassword() {
    clearWarnings();
    const auto phone = form::phone(phone_);
    if (!phone) return;
    const auto code = form::code(code_);
    if (!code) return;
    const auto password = form::password(password_);
    // The repeated password is compared with the value that has just passed its own check, and the
    // pending test comes last so that warnings appear in any case.
    if (!password || !form::repeats(confirmation_, *password) || request_.isPending()) return;
    const auto onDone = onReply([this](const Reply& reply) { onResetPasswordDone(reply); });
    // The password goes before the code here, unlike the order in which they were checked.
    api().reset_password(*phone, *password, *code, request_.track(onDone), this, true);
}

void ResetPasswordLayer::onResetPasswordDone(const Reply& reply) {
    if (!reply.ok()) return showRefusal(reply, form::accountRefused);
    // True means that the logout has taken over, so this screen neither shows the tip nor closes
    // itself.
    if (logic().onLogout()) return;
    layers().addTips("修改成功");
    close();
}
