/*
 * Builds one row of a chooser and fills it as a shop, whose mark depends on the current shop ID at
 * the time of the call, or as a staff member.
 */
#include "ui/cells/SelectShopItemNode.h"

#include "api/ZR.h"

void SelectShopItemNode::initContentView() {
    name_ = ui::addLabel(this, "--", style::body, anchor::middleLeft, {26, height() / 2});
    radio_ = ui::addImage(this, "Oval_normal.png", anchor::middleRight, {width() - 26, height() / 2});
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
}

void SelectShopItemNode::setShopItem(const ShopInfo& shop) {
    if (!name_) return;
    name_->setText(shop.shop_name);
    radio_->setPicture(shop.shop_id == ZR::getInstance()->getShopID() ? "Oval_select.png" : "Oval_normal.png");
}

void SelectShopItemNode::setCoachItem(const CoachItem& staff) {
    if (!name_) return;
    name_->setText(staff.nickname);
    // A staff row carries no mark.
    radio_->setVisible(false);
}
