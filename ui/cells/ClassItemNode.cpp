/*
 * Lays out one movement row from a picture, a title that starts 26 to its right, and two figures
 * placed by the screen's width.
 */
#include "ui/cells/ClassItemNode.h"

#include "ui/VisibleRect.h"

void ClassItemNode::initContentView() {
    const auto* icon = ui::addImage(this, "class_icon.png", anchor::middleLeft, {26, height() / 2});
    title_ = ui::addLabel(this, "前肢平板支撑", style::largeSecondary, anchor::middleLeft,
                          {icon->frame().right() + 26, icon->y()}, 2);
    addFigures(this, VisibleRect::width() / 2 + 78, VisibleRect::width() * 0.75f + 26, "60", "99");
}
