/*
 * Builds a movement card that starts without a number, its title at the left edge; setTitleNum
 * switches it to the numbered layout.
 */
#include "ui/cells/ClassAdvanceItemNode.h"

#include "ui/cells/ClassAdvanceNumNode.h"

void ClassAdvanceItemNode::initContentView() {
    number_ = ui::addLabel(this, "1", {font::semibold, 40, color::accent.withAlpha(225)}, anchor::topLeft,
                           {52, height() - 24});
    number_->setVisible(false);
    title_ = ui::addLabel(this, "----", style::largeStrong, anchor::topLeft, {26, height() - 26});

    // Kept as a member because a numbered card moves it.
    deleteButton_ = addDeleteButton("class_item_bg.png", 80);
    const Label* caption = ui::addLabel(deleteButton_, "删除", style::captionSecondary, anchor::topRight,
                                        deleteButton_->size().at(anchor::topRight) - Vec2(26, 26));
    ui::addImage(deleteButton_, "trash_img.png", anchor::middleTop, caption->frame().at(anchor::topLeft) - Vec2(12, 4));

    steppers_.add<ClassAdvanceNumNode>(this, {width() / 6, 70}, width() / 3);
    addBottomRule();
}

void ClassAdvanceItemNode::setTitleNum(int number) {
    // Before initContentView there is nothing to number, and the call has no effect.
    if (!number_) return;
    number_->setText(std::to_string(number));
    number_->setVisible(true);
    // Needs the new text in place, since the title starts 22 behind the number's actual width, and
    // a 12 is wider than a 1.
    title_->setPosition(number_->position() + Vec2(number_->width() + 22, -4));
    deleteButton_->setPosition({width() - 26, height() - 20});
}
