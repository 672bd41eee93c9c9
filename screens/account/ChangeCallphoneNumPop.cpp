/*
 * Changes the account's phone number in two requests: the first has a code sent by SMS, the second
 * hands that code in. touchEvent starts either one, and both go through request_, so one waits
 * until the other is over. The password goes out with the first request alone. The button for the
 * second stays disabled until the first has succeeded, and success there signs the user out.
 */
#include "screens/account/ChangeCallphoneNumPop.h"

#include "screens/Screen.h"
#include "screens/account/RowStack.h"
#include "ui/FormChecks.h"

bool ChangeCallphoneNumPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::changePhone));
    loadPop();
    addRows();
    changeButton_ = addBottomBar("change", "修改");
    changeButton_->setEnabled(false);
    return true;
}

void ChangeCallphoneNumPop::addRows() {
    RowStack rows(this);
    password_ = rows.addPasswordRow("密码", "请填写密码");
    phone_ = rows.addDigitsRow("新手机号码", "请输入新手机号码");
    codeButton_ = rows.addButtonRow("code", CodeCountdown::requestText);
    code_ = rows.addDigitsRow("验证码", "请输入验证码");
}

void ChangeCallphoneNumPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    // Closing is handled above this check, so a pending request blocks the two sends but not the
    // way back.
    if (request_.isPending()) return;
    if (name == "code") sendSMS();
    if (name == "change") changeAccount();
}

void ChangeCallphoneNumPop::sendSMS() {
    form::clearWarnings({phone_, password_});
    const auto phone = form::phone(phone_);
    if (!phone) return;
    const auto password = form::password(password_);
    if (!password) return;
    const auto onDone = onReply([this](const Reply& reply) { onCodeSent(reply); });
    api().get_change_account_code(*phone, *password, request_.track(onDone), this, true);
}

void ChangeCallphoneNumPop::onCodeSent(const Reply& reply) {
    // Caught first because showRefusal does not test for this code.
    if (reply.code == form::phoneRefused) return phone_->setWarningText(reply.message);
    if (!reply.ok()) return showRefusal(reply);
    codeButton_->startCountdown();
    changeButton_->setEnabled(true);
}

void ChangeCallphoneNumPop::changeAccount() {
    form::clearWarnings({phone_, code_});
    const auto phone = form::phone(phone_);
    if (!phone) return;
    const auto code = form::code(code_);
    if (!code) return;
    const auto onDone = onReply([this](const Reply& reply) { onAccountChanged(reply); });
    api().change_account(*phone, *code, request_.track(onDone), this, true);
}

void ChangeCallphoneNumPop::onAccountChanged(const Reply& reply) {
    if (!reply.ok()) return showRefusal(reply);
    layers().addTips("修改成功");
    logic().onLogout();
}

// A refusal is shown at the row it concerns; a reply code that fits neither test leaves both rows
// as they are.
void ChangeCallphoneNumPop::showRefusal(const Reply& reply) {
    if (reply.code == form::accountRefused) phone_->setWarningText(reply.message);
    if (form::isCodeRefused(reply.code)) code_->setWarningText(reply.message);
}
