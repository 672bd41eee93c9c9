/*
 * Builds a row of two mirrored arrows around a label and passes finished taps on either to one
 * listener, which tells them apart by the sender's tag.
 */
#include "ui/LeftTitleRightNode.h"

void LeftTitleRightNode::initContentView() {
    constexpr float margin = 26;
    Button* left = addArrow(previous, margin);
    // The picture points right, so the left arrow is the same one mirrored.
    left->setFlipped(true, false);
    left->setAnchor(anchor::middleLeft);
    title_ = ui::addLabel(this, "-", style::bodyMedium, anchor::middle, center());
    addArrow(next, width() - margin);
}

Button* LeftTitleRightNode::addArrow(Arrow arrow, float x) {
    // The buttons take the touch name as it is now. `touchEvent` compares with the current one, so
    // a name set later would make it ignore both arrows.
    Button* button = ui::addButton(this,
                                   {.name = buttonTouchName_,
                                    .picture = "arrow_right.png",
                                    .anchor = anchor::middleRight,
                                    .position = {x, height() / 2}},
                                   std::bind_front(&LeftTitleRightNode::touchEvent, this));
    button->setTag(arrow);
    return button;
}

void LeftTitleRightNode::setTitle(const std::string& text) {
    if (title_) title_->setText(text);
}

void LeftTitleRightNode::touchEvent(Node* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended || sender->name() != buttonTouchName_) return;
    // Called through a copy, so the listener may replace itself while it runs.
    if (const auto callback = callback_) callback(sender, phase);
}
