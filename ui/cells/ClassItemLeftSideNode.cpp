#include "ui/cells/ClassItemLeftSideNode.h"

#include <algorithm>

void ClassItemLeftSideNode::initContentView() {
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
    setColumnEdge(arrow_->frame().x);
}

std::string ClassItemLeftSideNode::coachText() const {
    const std::string coach = ClassCardNode::coachText();
    if (classItem().course_status != CourseStatus_finished) return coach;
    const std::vector<StudentItem>& students = classItem().course_student_list;
    const auto confirmed =
        std::ranges::count(students, CompletionStatus_confirmed, &StudentItem::course_completion_status);
    if (confirmed == 0) return "(未确认) " + coach;
    if (confirmed == std::ssize(students)) return "(已确认) " + coach;
    return format("(%td/%zu人确认)", confirmed, students.size()) + coach;
}
