/*
 * Lays the row out from the right edge inwards, then fills it from a package and the caller's
 * choice, which isn't stored here.
 */
#include "ui/cells/SelectStudentItemNode.h"

#include "ui/cells/MemberParts.h"

void SelectStudentItemNode::initContentView() {
    constexpr float margin = 26;
    avatar_ = member::addAvatar(this, margin, AvatarNode::Style::attendee);
    circle_ = ui::addImage(this, "Oval_normal.png", anchor::middleRight, {width() - margin, height() / 2});
    // The label's right edge lies a full circle width plus the margin left of the circle's centre,
    // leaving half a width plus 26 free.
    count_ = ui::addLabel(this, " ", style::smallSecondary, anchor::middleRight,
                          circle_->frame().center() - Vec2(circle_->width() + margin, 0));
    addBottomRule();
}

void SelectStudentItemNode::setClassItem(const ProductItem& package, bool selected) {
    if (!avatar_) return;
    member::showAvatar(avatar_, package);
    circle_->setPicture(selected ? "Oval_select.png" : "Oval_normal.png");
    count_->setText(format("可上课:%d课时", member::lessonsOf(package)));
}
