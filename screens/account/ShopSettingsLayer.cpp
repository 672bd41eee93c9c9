/*
 * Fills the tab with a header and two navigation rows, and turns taps on them into page changes by
 * the name of the button. The name in the header starts empty and gets the user's data in
 * showProfile, so the header has to be built before that runs.
 */
#include "screens/account/ShopSettingsLayer.h"

#include "screens/Screen.h"
#include "screens/account/CurrentUser.h"
#include "screens/account/ShopListPop.h"
#include "ui/AvatarNode.h"
#include "ui/SimpleSettingsItemNode.h"

void ShopSettingsLayer::fillList(RefreshListView& list) {
    list.setItemsMargin(20);
    list.pushBackCustomItem(makeHeader());
    list.pushBackCustomItem(makeRow("shop_list", "我的店铺"));
    list.pushBackCustomItem(makeRow("shop_more", "账号管理"));
}

Widget* ShopSettingsLayer::makeHeader() {
    ImageView* header = ImageView::create("class_item_bg.png");
    ui::stretch(header, {width(), 300});
    // This avatar comes from the base tab. The heading is given none of its own, so its show fills
    // in the name and the icon alone.
    AvatarNode* avatar = addAvatar(header);
    // Placed by its centre: an avatar 120 wide gets x 112, which puts its left edge at 52.
    avatar->setPosition({avatar->width() / 2 + 52, header->height() - avatar->height() / 2 - 34});
    // Measured from the avatar's frame, so the avatar has to be in position first.
    heading_.addName(header, {78, avatar->frame().y - 60}, 15);
    ui::addButton(header,
                  {.name = "change_data",
                   .picture = "block_hollow_btn.png",
                   .title = "更新资料",
                   .style = style::body,
                   .anchor = anchor::topRight,
                   .position = {width() - 26, header->height() - 86}},
                  touchHandler());
    return header;
}

Widget* ShopSettingsLayer::makeRow(const std::string& name, const std::string& title) {
    auto* row = RowNode::create<SimpleSettingsItemNode>("class_item_bg.png", {width(), 86});
    row->setButtonTouchName(name);
    row->addButtonTouchEventListener(touchHandler());
    row->setTitleValueMap({title}, {""}, true);
    return row;
}

void ShopSettingsLayer::showProfile() {
    // Needs makeHeader to have run, because show writes to the name and icon without a null check.
    heading_.show({.nickname = api().getNickname(), .sex = api().getGender()});
}

void ShopSettingsLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "change_data") openOwnProfile(UserType_manager);
    if (name == "shop_list") layers().showLayerWithIndex(ShopListPop::number, true);
    if (name == "shop_more") openAccountSecurity();
}
