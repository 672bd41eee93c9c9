/*
 * Extends the class card with a badge behind a separator in place of the arrow, and lets
 * setRightIconVisible go back to the arrow.
 */
#include "ui/cells/ClassItemLeftSideNode.h"

#include "ui/cells/MemberParts.h"

void ClassItemLeftSideNode::initContentView() {
    // Comes first, as it creates the arrow and the column changed below.
    addContent();
    arrow_->setVisible(false);
    badge_ = ui::addImage(this, "his_circle.png", anchor::middleRight, {width() - 26, height() / 2});
    ui::addLabel(badge_, "备", {font::regular, 28, color::accent.withAlpha(225)}, anchor::middle, badge_->center());
    separator_ = ui::addStretchedImage(this, "mini_line_height.png", {3, 92}, anchor::middleRight,
                                       {badge_->frame().x - 16, badge_->y()});
    setColumnEdge(separator_->frame().x - 16);
}

void ClassItemLeftSideNode::setRightIconVisible() {
    if (!badge_) return;
    arrow_->setVisible(true);
    badge_->setVisible(false);
    separator_->setVisible(false);
    // The column moves back to the right into the room the badge has left.
    setColumnEdge(arrow_->frame().x);
}

std::string ClassItemLeftSideNode::coachText() const {
    const std::string coach = ClassCardNode::coachText();
    if (classItem().course_status != CourseStatus_finished) return coach;
    const member::Confirmations confirmations(classItem().course_student_list);
    // A finished class has its confirmations in brackets before the coach; the space after the
    // bracket is left out when some() holds.
    return "(" + confirmations.text() + (confirmations.some() ? ")" : ") ") + coach;
}
