/*
 * Builds a list of two menu rows above a sign-out button and opens what is tapped. Rows and
 * buttons are told apart by name: onRowSelected handles the rows, touchEvent the back and sign-out
 * buttons.
 */
#include "screens/account/AccountManagerPop.h"

#include "screens/Screen.h"
#include "screens/account/CurrentUser.h"

namespace {

constexpr float margin = 26;

// The name is what onRowSelected compares, so the two must change together. Touch has to be turned
// on because a plain widget starts with it off, and the list reports taps on touchable items.
Panel* menuRow(const std::string& name, const std::string& title) {
    auto* row = Panel::create({VisibleRect::width(), 112});
    row->setName(name);
    row->setTouchEnabled(true);
    ui::addLabel(row, title, style::body, anchor::middleLeft, {margin, row->height() / 2});
    ui::addImage(row, "arrow_right.png", anchor::middleRight, row->size().at(anchor::middleRight));
    ui::addRule(row, {row->width() / 2, 0});
    return row;
}

}  // namespace

bool AccountManagerPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::myAccount));
    loadPop();
    // The button is made first because the list's frame starts one margin above its top: a top at
    // 116 gives 142.
    addList(contentFrame(addSignOutButton()->frame().top() + margin));
    reloadList();
    return true;
}

Button* AccountManagerPop::addSignOutButton() {
    return ui::addButton(this,
                         {.name = "logout",
                          .picture = "logout_bg.png",
                          .size = Size(0.85 * width(), 0),
                          .title = tr(Text::signOut),
                          .style = style::plainLargeWhite,
                          .anchor = anchor::middleBottom,
                          .position = {width() / 2, margin}},
                         touchHandler());
}

void AccountManagerPop::fillList(RefreshListView& list) {
    list.pushBackCustomItem(menuRow("userInfo", "个人资料"));
    list.pushBackCustomItem(menuRow("accountMgr", "账号管理"));
}

void AccountManagerPop::onRowSelected(RefreshListView& list) {
    const Widget* row = list.selectedItem();
    // The selected item can be null, so it is tested before its name is read.
    if (row && row->name() == "userInfo") openOwnProfile(UserType_coach);
    if (row && row->name() == "accountMgr") openAccountSecurity();
}

void AccountManagerPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "logout") confirmSignOut();
}
