/*
 * Builds a movement row with a guarded delete button. The first tap arms it, which turns it red
 * and brings up the cancel button; a second tap posts the request, and cancelling leads back to
 * the idle state. setArmed is the one place that changes this state, so flag, pictures and
 * visibility stay in step.
 */
#include "ui/cells/ClassEditItemNode.h"

#include "app/Notifications.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr char idlePicture[] = "delete_item_white.png";

}  // namespace

void ClassEditItemNode::initContentView() {
    index_ =
        ui::addLabel(this, "-", {font::semibold, 40, color::green}, anchor::middleBottom, {62, height() / 2 - 14}, 2);
    title_ =
        ui::addLabel(this, "前肢平板支撑", style::largeStrong, anchor::bottomLeft, index_->position() + Vec2(36, 0), 2);

    const float y = height() / 4 - 6;
    const TextStyle figure = style::body;
    loopIcon_ = ui::addImage(this, "class_loop.png", anchor::middleLeft, {index_->x() + 26, y});
    // The sample figure's width matters here, because the icon and the value after it are placed
    // from its right edge.
    repeat_ = ui::addLabel(this, "60", figure, anchor::middleLeft, {loopIcon_->frame().right() + 12, y}, 2);
    typeIcon_ = ui::addImage(this, "class_time.png", anchor::middle, {repeat_->frame().right() + 26, y});
    value_ = ui::addLabel(this, "99", figure, anchor::middleLeft, {typeIcon_->frame().right() + 12, y}, 2);
    addDeleteButtons();
}

void ClassEditItemNode::addDeleteButtons() {
    const float y = height() / 2 - 14;
    deleteButton_ = ui::addButton(this, {.name = "delete",
                                         .picture = idlePicture,
                                         .title = "删除",
                                         .anchor = anchor::middleRight,
                                         .position = {width() - 26, y}});
    deleteButton_->onTap(
        [this] { armed_ ? engine::post(notice::deleteClassItemWithTag, std::to_string(tag())) : setArmed(true); });
    cancelButton_ = ui::addButton(this, {.name = "cancel",
                                         .picture = "delete_item_cancel.png",
                                         .title = "取消",
                                         .anchor = anchor::middleRight,
                                         .position = {deleteButton_->frame().x, y}});
    cancelButton_->onTap([this] { setArmed(false); });
    // Needs both buttons, and hides the cancel button at the start.
    setArmed(false);
}

void ClassEditItemNode::setArmed(bool armed) {
    armed_ = armed;
    deleteButton_->setPictures(armed ? "delete_item_red.png" : idlePicture);
    deleteButton_->setTitleColor(armed ? color::white : color::text);
    cancelButton_->setVisible(armed);
}

void ClassEditItemNode::setIndex(int index) {
    // Ignored until initContentView has made the label.
    if (!index_) return;
    index_->setText(std::to_string(index));
    index_->setY(height() / 2 - 18);
}
