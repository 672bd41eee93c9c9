/*
 * Gives the plan cards their title setter and delete button; a tap is turned into a notification
 * that carries the card's tag, and the card itself stays as it is.
 */
#include "ui/cells/PlanCardNode.h"

#include "app/Notifications.h"

void PlanCardNode::setTitleTxt(const std::string& text) {
    if (title_) title_->setText(text);
}

Button* PlanCardNode::addDeleteButton(const std::string& picture, float side) {
    auto* button = ui::addButton(this, {.name = "delete",
                                        .picture = picture,
                                        .size = Size(side, side),
                                        .anchor = anchor::topRight,
                                        .position = size().at(anchor::topRight),
                                        .swallow = false});
    button->setPressZoom(true);
    button->onTap([this] { askForDeletion(); });
    return button;
}

void PlanCardNode::askForDeletion() const {
    // With `silent`, or a number outside the enum, a tap posts nothing.
    if (deleteType_ != classItem && deleteType_ != advanceItem) return;
    engine::post(deleteType_ == classItem ? notice::deleteClassItemWithTag : notice::deleteAdvanceItemWithTag,
                 std::to_string(tag()));
}
