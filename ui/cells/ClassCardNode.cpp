/*
 * Fills a card whose right column is laid out from right to left. addContent creates the labels
 * with placeholders for a subclass to adjust, setClassItem writes the texts, and setColumnEdge
 * closes the gaps again whenever a width or the edge has changed.
 */
#include "ui/cells/ClassCardNode.h"

#include "base/util.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr Color expiredColor = color::alarm.withAlpha(225);

}  // namespace

void ClassCardNode::addContent() {
    const float y = height() / 2;
    names_ = ui::place(this, AvatarNode::create(), {26, y}, 1);
    names_->setAvatarType(AvatarNode::Style::descriptionOverAttendee);
    names_->setNickname("--");
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width(), y});

    expired_ = ui::addLabel(this, "(已过期)", {font::semibold, 24, expiredColor}, anchor::bottomRight, {0, y});
    expired_->setVisible(false);
    time_ = ui::addLabel(this, "--:--_--:--", style::smallStrong, anchor::bottomRight, {0, y});
    date_ = ui::addLabel(this, "--/--", time_->style(), anchor::bottomRight, {0, y});
    coach_ = ui::addLabel(this, "授课教练：--", style::captionSecondary, anchor::topRight, {});
    coach_->setY(y - coach_->height() / 4);
    setColumnEdge(arrow_->frame().x);
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, -1});
}

// The order matters, as each step reads the frame of the label to its right: the time ends at the
// expiry mark if that is visible, else at the edge, and the date ends 8 before the time.
void ClassCardNode::setColumnEdge(float right) {
    coach_->setX(right);
    expired_->setX(right);
    time_->setX(expired_->isVisible() ? expired_->frame().x : right);
    date_->setX(time_->frame().x - 8);
}

void ClassCardNode::setClassItem(const StudentClassItem& course) {
    // Stored before the check, so classItem() is right even without content, and before
    // coachText(), which reads it.
    course_ = course;
    if (!names_) return;
    // Without students the former names stay.
    if (!course.course_student_list.empty()) names_->setNickname(member::joinedNames(course.course_student_list, 12));
    names_->setDesc(course.course_name);
    time_->setText(course.begin_clock + "-" + course.end_clock);
    date_->setText(format("%d/%d", course.month, course.day));
    coach_->setText(coachText());

    // A finished class never counts as expired, however long ago its time ran out.
    const bool expired = course.course_status != CourseStatus_finished &&
                         util::getLongTime(course.course_bespeak_end_time) < util::getNowDateLongTime();
    expired_->setVisible(expired);
    for (Label* label : {time_, date_}) label->setColor(expired ? expiredColor : color::text);
    // The coach label is anchored at its right end, so its x is the edge that was set last, by
    // this class or a subclass.
    setColumnEdge(coach_->x());
}
