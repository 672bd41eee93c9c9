/*
 * Builds a row that invites the coach to plan a class, and fills it from the course that
 * takeCourse accepts.
 */
#include "ui/cells/ClassItemLeftNode.h"

#include "app/CourseActions.h"
#include "app/LayerPop.h"
#include "ui/cells/MemberParts.h"

void ClassItemLeftNode::initContentView() {
    // Reads course_ when tapped, so the editor opens for the course shown last.
    addCardButton("edit")->onTap([this] { openCourse(LayerPop_EditClassPop, course_); });
    addNames(AvatarNode::Style::descriptionOverAttendee, "--");
    names_->setX(names_->x() + names_->width() / 2);
    ui::addLabel(this, "去备课", style::bodyGreen, anchor::middle, center() - Vec2(26, 0));
    // The icon's left edge limits the times.
    addTimes(ui::addImage(this, "edit_class.png", anchor::middleRight, size().at(anchor::middleRight))->frame().x, 0);
    addBottomRule();
}

void ClassItemLeftNode::setClassItem(const StudentClassItem& course) {
    if (!takeCourse(course, course.course_name)) return;
    showAvatars();
    showTimes();
}
