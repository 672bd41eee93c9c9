/*
 * Stores the category, the chosen state and the count, and mirrors them in widgets once
 * initContentView has made these.
 */
#include "ui/AddCourseTitleNode.h"

void AddCourseTitleNode::initContentView() {
    shade_ = ui::addStretchedImage(this, "main_btn_bg.png", size(), anchor::middle, center());
    title_ = ui::addLabel(this, "", style::body, anchor::middleLeft, {40, height() / 2});
    counter_ = ui::addLabel(this, "--", {font::semibold, 32, color::accent.withAlpha(225)}, anchor::middleRight,
                            {width() - 40, height() / 2});
    counter_->setVisible(false);
}

void AddCourseTitleNode::setCourseItem(const std::string& category) {
    category_ = category;
    if (title_) title_->setText(category);
}

void AddCourseTitleNode::setCourseTitleState(bool chosen) {
    chosen_ = chosen;
    // All three widgets are made together, so a title stands for the shade too. A chosen row loses
    // its shade and gets the heavier font.
    if (!title_) return;
    shade_->setVisible(!chosen);
    title_->setFont(chosen ? font::semibold : font::regular);
}

void AddCourseTitleNode::setRedBallState(int count) {
    count_ = count;
    if (!counter_) return;
    // A count of 0 still writes "0", but into a hidden label.
    counter_->setVisible(count > 0);
    counter_->setText(std::to_string(count));
}
