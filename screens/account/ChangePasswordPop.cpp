/*
 * Checks three password rows and sends the old and the new password for replacement. The page is
 * the delegate of its rows: as editing ends in one, editBoxReturn looks at all three and enables
 * the button once none is empty. The stricter checks wait for changePassword, and a success signs
 * the user out.
 */
#include "screens/account/ChangePasswordPop.h"

#include "screens/Screen.h"
#include "screens/account/RowStack.h"
#include "ui/FormChecks.h"

bool ChangePasswordPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::changePassword));
    loadPop();
    addRows();
    changeButton_ = addBottomBar("change", "修改");
    changeButton_->setEnabled(false);
    return true;
}

void ChangePasswordPop::addRows() {
    RowStack rows(this);
    oldPassword_ = rows.addPasswordRow("旧密码", "请输入旧密码");
    newPassword_ = rows.addPasswordRow("新密码", "请输入新密码");
    confirmation_ = rows.addPasswordRow("确认密码", "请输入新密码");
    for (FormField* row : {oldPassword_, newPassword_, confirmation_}) row->setDelegate(this);
    rows.addPasswordRule(style::smallMuted, 40);
}

void ChangePasswordPop::editBoxReturn(EditBox*) {
    for (const FormField* row : {oldPassword_, newPassword_, confirmation_}) {
        if (row->getEditTextValue().empty()) return;
    }
    // From here the button stays enabled, even if a row is emptied later; changePassword reads the
    // rows afresh.
    changeButton_->setEnabled(true);
}

void ChangePasswordPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "change" && !request_.isPending()) changePassword();
}

void ChangePasswordPop::changePassword() {
    form::clearWarnings({oldPassword_, newPassword_, confirmation_});
    const auto oldPassword = form::password(oldPassword_);
    if (!oldPassword) return;
    const auto newPassword = form::password(newPassword_);
    if (!newPassword || !form::repeats(confirmation_, *newPassword)) return;
    // Both optionals hold a value by now, so this compares the texts.
    if (newPassword == oldPassword) return newPassword_->setWarningText(tr(Text::passwordUnchanged));
    api().update_password(*oldPassword, *newPassword, request_.track(onSuccess([] { logic().onLogout(); })), this,
                          true);
}
