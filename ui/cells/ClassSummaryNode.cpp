/*
 * Supplies the parts from which the cards of a class are put together. A card calls addNames, and
 * addTimes if it shows times, while it builds its content. Later takeCourse stores the course and
 * fills the names, and showTimes reads that stored course, so it has to come after.
 */
#include "ui/cells/ClassSummaryNode.h"

#include "ui/cells/MemberParts.h"

void ClassSummaryNode::addNames(AvatarNode::Style style, const std::string& placeholder) {
    names_ = ui::place(this, AvatarNode::create(), {26, height() / 2}, 1);
    names_->setAvatarType(style);
    names_->setNickname(placeholder);
    names_->setDesc(" ");
}

bool ClassSummaryNode::takeCourse(const StudentClassItem& course, const std::string& description) {
    // Stored before the check, so the course is kept even when there is no content to show it yet.
    course_ = course;
    if (!names_) return false;
    // An empty list leaves the names that stood there before, at first the placeholder.
    if (!course.course_student_list.empty()) names_->setNickname(member::joinedNames(course.course_student_list, 12));
    names_->setDesc(description);
    return true;
}

void ClassSummaryNode::addTimes(float right, float gap) {
    clock_ = ui::addLabel(this, "--:--", style::small, anchor::bottomRight, {right, height() / 2});
    duration_ = ui::addLabel(this, "课程时长：--分钟", style::small, anchor::topRight, {right, height() / 2 - gap});
}

void ClassSummaryNode::showTimes() {
    clock_->setText(course_.begin_clock);
    // Both are minutes of the day: 540 to 600 shows 60分钟.
    duration_->setText(format("课程时长：%d分钟", course_.end_minute - course_.begin_minute));
}

Button* ClassSummaryNode::addCardButton(const std::string& name) {
    return ui::addButton(this, {.name = name, .picture = "class_item_bg.png", .position = center(), .swallow = false});
}
