/*
 * Shows the account's phone number with ways to change it and the password, and a bar for signing
 * out. The names given to the buttons while the page is built are the ones touchEvent compares, so
 * a renamed button needs both places changed.
 */
#include "screens/account/AccountManagerSecondPop.h"

#include "screens/Screen.h"
#include "screens/account/ChangeCallphoneNumPop.h"
#include "screens/account/ChangePasswordPop.h"
#include "screens/account/RowStack.h"

bool AccountManagerSecondPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::accountSecurity));
    loadPop();
    addRows();
    addBottomBar("logout", "退出账号")->setPictures("logout_btn_pressed_up.png", "logout_btn_pressed_down.png");
    return true;
}

void AccountManagerSecondPop::addRows() {
    RowStack rows(this);
    rows.add(valueRow("手机账号", api().getAccountID()));
    rows.addButtonRow("change_account", "修改手机号");
    rows.add(linkRow("修改密码"))->setTextFormButton("change_password", touchHandler());
}

// Sends userId_, which is 0 until setUserId is called, so the caller has to set it before the page
// appears.
void AccountManagerSecondPop::viewWillAppear() {
    // The page shows nothing of the reply, but a session that has expired is noticed here.
    api().get_student_info(userId_, "", 0, 0, 0, 0, 0, 0, onSuccess([] {}), this, true);
}

void AccountManagerSecondPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "logout") confirmSignOut();
    // The target is named by its number, so that class must be listed in a screen table to be
    // found.
    if (name == "change_account") layers().showLayerWithIndex(ChangeCallphoneNumPop::number, true);
    if (name == "change_password") layers().showLayerWithIndex(ChangePasswordPop::number, true);
}
