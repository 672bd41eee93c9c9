/*
 * Keeps the movement, the chosen flag and the two tags apart from the widgets that show them, so
 * the getters answer even before initContentView has made the label and the mark.
 */
#include "ui/AddCourseSubTitleNode.h"

void AddCourseSubTitleNode::initContentView() {
    title_ = ui::addLabel(this, "", style::body, anchor::middleLeft, {40, height() / 2});
    marker_ = ui::addImage(this, "arrow_btn_choice.png", anchor::middleRight, {width() - 40, height() / 2});
    marker_->setVisible(false);
    addBottomRule();
}

void AddCourseSubTitleNode::setCourseItem(const std::string& movement) {
    movement_ = movement;
    if (title_) title_->setText(movement);
}

void AddCourseSubTitleNode::setCourseTitleState(bool chosen) {
    chosen_ = chosen;
    if (marker_) marker_->setVisible(chosen);
}
