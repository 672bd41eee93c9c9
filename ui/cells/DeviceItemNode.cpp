/*
 * Shows a device's name and a coloured connection state in a row that ends in an arrow;
 * initContentView must run before setDeviceInfo has any effect.
 */
#include "ui/cells/DeviceItemNode.h"

#include "ui/cells/MemberParts.h"

void DeviceItemNode::initContentView() {
    const float y = height() / 2;
    name_ = ui::addLabel(this, "--", style::largeStrong, anchor::middleLeft, {52, y});
    state_ = ui::addLabel(this, "未连接", style::bodySecondary, anchor::middleRight, {width() - 100, y});
    auto* arrow = ui::addImage(this, "arrow_right.png", anchor::middle, {});
    // The picture's width is known only once it is loaded, so the arrow is placed in a second
    // step.
    arrow->setPosition({width() - arrow->width(), y});
    addBottomRule();
}

void DeviceItemNode::setDeviceInfo(const std::string& name, bool connected) {
    if (!name_) return;
    name_->setText(name);
    state_->setText(connected ? "已连接" : "未连接");
    state_->setColor(connected ? color::green : color::secondary);
}
