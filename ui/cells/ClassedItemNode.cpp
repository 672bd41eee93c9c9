/*
 * Shows a class's date and time span on one line with the confirmations beneath, laid out
 * leftwards from the arrow. The date hangs on the left edge of the time, so it is placed once
 * while building and again whenever setClassItem changes the time.
 */
#include "ui/cells/ClassedItemNode.h"

#include "ui/cells/MemberParts.h"

void ClassedItemNode::initContentView() {
    addNames(AvatarNode::Style::descriptionOverAttendee, "--");
    const Node* arrow = ui::addImage(this, "arrow_right.png", anchor::middleRight, size().at(anchor::middleRight));
    const Vec2 edge = arrow->frame().at(anchor::middleLeft);
    time_ = ui::addLabel(this, "--:--_--:--", style::smallStrong, anchor::bottomRight, edge);
    date_ = ui::addLabel(this, "--/--", time_->style(), anchor::bottomRight, edge);
    placeDate();
    status_ = ui::addLabel(this, "授课教练：--", style::captionSecondary, anchor::topRight, edge);
    // The time stands on the arrow's middle line, and the status hangs a quarter of its height
    // below that line, which keeps the two apart.
    status_->setY(edge.y - status_->height() / 4);
    addBottomRule();
}

void ClassedItemNode::setClassItem(const StudentClassItem& course) {
    if (!takeCourse(course, course.course_name)) return;
    time_->setText(course.begin_clock + "-" + course.end_clock);
    date_->setText(format("%d/%d", course.month, course.day));
    // Has to follow the new time text, whose width decides where the date ends.
    placeDate();
    const member::Confirmations confirmations(course.course_student_list);
    status_->setText("(" + confirmations.text() + ")");
    status_->setColor(confirmations.all() ? good : bad);
}
