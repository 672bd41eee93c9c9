/*
 * Lays out a movement card from the parts that `PlanCardNode` provides.
 */
#include "ui/cells/ReadyActionFormNode.h"

#include "ui/cells/ClassAddSubtractNode.h"

void ReadyActionFormNode::initContentView() {
    title_ = ui::addLabel(this, "----", style::body, anchor::topLeft, {40, height() - 40});
    Button* button = addDeleteButton(ui::emptyPicture, 104);
    // The button's own picture is empty, so this icon is what the user sees of it.
    ui::addImage(button, "action_delete_icon.png", anchor::middle, button->center());
    steppers_.add<ClassAddSubtractNode>(this, {width() / 6, 140}, width() / 3);
    addBottomRule();
}
