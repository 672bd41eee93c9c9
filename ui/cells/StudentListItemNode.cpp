/*
 * Builds a tickable member row inside a background turned by 90 degrees, so the parts placed in it
 * turn along and their positions are given as if it lay upright. The setters then change single
 * parts.
 */
#include "ui/cells/StudentListItemNode.h"

#include <algorithm>

#include "ui/AvatarNode.h"
#include "ui/VisibleRect.h"

void StudentListItemNode::initContentView() {
    auto* background = ui::addImage(this, "input_bg_p.png", anchor::middle, center());
    // Once turned, the background's width runs along the screen's height, which therefore limits
    // it.
    ui::stretch(background, {std::min(background->width(), VisibleRect::height()), 0});
    background->setRotation(90);

    auto* line = ui::addStretchedImage(background, "mini_line.png", {background->width(), 0}, anchor::middle, {});
    // Its own centre as position puts the line's lower left corner on the background's origin.
    line->setPosition(line->center());

    const float middle = background->height() / 2;
    check_ = ui::addImage(background, "weiqueren_xiangmu.png", anchor::middleLeft, {39, middle}, 2);
    avatar_ = AvatarNode::create();
    ui::place(background, avatar_, {check_->x() + avatar_->width() + 26, middle});
    title_ = ui::addLabel(background, " ", style::largeSecondary, anchor::middleLeft,
                          {avatar_->x() + avatar_->width(), middle}, 2);
}

void StudentListItemNode::setTitle(const std::string& text) {
    if (title_) title_->setText(text);
}

void StudentListItemNode::setAvatar(int studentId, const std::string& avatarUrl, int sex) {
    if (avatar_) avatar_->setAvatar(studentId, avatarUrl, sex, AvatarKind_student);
}

void StudentListItemNode::setSelect(bool selected) {
    // The flag is kept even before the row is built, when there is no picture to change.
    selected_ = selected;
    if (check_) check_->setPicture(selected ? "queren_xiangmu.png" : "weiqueren_xiangmu.png");
}
