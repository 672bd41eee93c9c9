/*
 * Fills and updates the figures of a movement row. `addFigures` creates the icons and figures for
 * a derived row, while the title label is left to that row; the setters do nothing for a label or
 * icon that does not exist yet.
 */
#include "ui/cells/MovementRowNode.h"

#include "model/Courses.h"

void MovementRowNode::setTitle(const std::string& text) {
    if (title_) title_->setText(text);
}

void MovementRowNode::setRepeat(const std::string& text) {
    if (repeat_) repeat_->setText(text);
}

void MovementRowNode::setValue(const std::string& text) {
    if (value_) value_->setText(text);
}

void MovementRowNode::setType(int type) {
    // Every type other than `UnitType_times` gets the time icon.
    if (typeIcon_) typeIcon_->setPicture(type == UnitType_times ? "class_count.png" : "class_time.png");
}

void MovementRowNode::addFigures(Node* parent, float loopX, float typeX, const std::string& repeat,
                                 const std::string& value) {
    const float y = parent->height() / 2;
    loopIcon_ = ui::addImage(parent, "class_loop.png", anchor::middleLeft, {loopX, y});
    repeat_ =
        ui::addLabel(parent, repeat, style::largeSecondary, anchor::middleLeft, {loopIcon_->frame().right() + 26, y});
    typeIcon_ = ui::addImage(parent, "class_time.png", anchor::middleLeft, {typeX, y});
    value_ =
        ui::addLabel(parent, value, style::largeSecondary, anchor::middleLeft, {typeIcon_->frame().right() + 26, y});
}
