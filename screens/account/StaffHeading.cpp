/*
 * Creates the parts of a staff heading and later fills them from a person's data.
 */
#include "screens/account/StaffHeading.h"

#include "ui/AvatarNode.h"
#include "ui/cells/MemberParts.h"

AvatarNode* StaffHeading::addAvatar(Node* block, Vec2 position) {
    avatar_ = AvatarNode::create();
    // The avatar is placed by its centre: a left edge at 40 and a width of 100 give x 90.
    return ui::place(block, avatar_, position + Vec2(avatar_->width() / 2, 0));
}

Label* StaffHeading::addName(Node* block, Vec2 position, float iconGap) {
    name_ = ui::addLabel(block, "", style::titleStrong, anchor::middleLeft, position);
    iconGap_ = iconGap;
    sex_ = member::addSexIcon(name_, iconGap);
    return name_;
}

void StaffHeading::show(const CoachItem& person) {
    if (avatar_) avatar_->setAvatar(person.coach_id, person.avatar, person.sex, AvatarKind_coach);
    name_->setText(person.nickname);
    sex_->setPicture(person.sex == Sex_male ? "sexy_b.png" : "sexy_g.png");
    // The new text changes the label's width, so the icon is moved after it.
    member::placeAfter(sex_, name_, iconGap_);
}
