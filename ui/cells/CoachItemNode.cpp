/*
 * Lays out a staff member with avatar, name and sex icon following each other from the left and
 * the role ending 52 before the right edge. setCoachItem sets each part anew, so a row can be
 * filled again for another person.
 */
#include "ui/cells/CoachItemNode.h"

#include "ui/AvatarNode.h"

void CoachItemNode::initContentView() {
    const float middle = height() / 2;
    avatar_ = AvatarNode::create();
    ui::place(this, avatar_, {avatar_->width() / 2 + 26, middle});
    name_ = ui::addLabel(this, "--", style::largeStrong, anchor::middleLeft, {avatar_->frame().right() + 26, middle});
    sex_ = ui::addImage(this, "sexy_b.png", anchor::middleLeft, {name_->frame().right() + 10, middle});
    role_ = ui::addLabel(this, "", style::smallSecondary, anchor::middleRight, {width() - 52, middle});
    addBottomRule();
}

void CoachItemNode::setCoachItem(const CoachItem& staff) {
    // Null until the content is built; data that comes earlier is dropped.
    if (!avatar_) return;
    avatar_->setAvatar(staff.coach_id, staff.avatar, staff.sex, AvatarKind_coach);
    name_->setText(staff.nickname);
    sex_->setPicture(staff.sex == Sex_male ? "sexy_b.png" : "sexy_g.png");
    // A sex of 0 hides the icon, whichever picture the line above chose.
    sex_->setVisible(staff.sex != 0);
    // The name's width has changed with its text, so the icon moves along.
    sex_->setX(name_->frame().right() + 10);
    role_->setText(staff.staff_role == StaffRole_coach ? "教练" : staff.staff_role == StaffRole_manager ? "店长" : "");
}
