/*
 * Fills a row with a class's names, pictures and begin, and with a coloured line on its state.
 * That line comes from status(), which reads course_ and not the argument, so it is asked only
 * after takeCourse has accepted the course.
 */
#include "ui/cells/MainStudentItemNode.h"

#include "base/util.h"
#include "ui/cells/MemberParts.h"

void MainStudentItemNode::initContentView() {
    constexpr float margin = 20;
    addNames(AvatarNode::Style::card, " ");
    names_->setX(names_->width() / 2 + margin);
    begin_ = ui::addLabel(this, "--:--", style::body, anchor::bottomRight, {width() - margin, height() / 2 + 12});
    status_ = ui::addLabel(this, "---", style::small, anchor::topRight, {width() - margin, height() / 2 - 10});
}

void MainStudentItemNode::setStudentClassItem(const StudentClassItem& course) {
    if (!takeCourse(course, course.course_name)) return;
    showAvatars();
    begin_->setText(course.begin_clock);
    const auto [text, tint] = status();
    status_->setText(text);
    status_->setColor(tint);
}

// The order decides: a finished class shows its confirmations, even if no movement was ever
// planned. The time is worked out against the clock at this call.
std::pair<std::string, Color> MainStudentItemNode::status() const {
    if (course_.course_status == CourseStatus_finished) {
        const member::Confirmations confirmations(course_.course_student_list);
        return {confirmations.text(), confirmations.all() ? good : bad};
    }
    if (course_.course_movement_number < 1) return {"暂未备课", color::muted};
    const long long seconds = util::getLongTime(course_.course_bespeak_begin_time) - util::getNowDateLongTime();
    const long long minutes = std::abs(seconds) / 60;
    const std::string span = format("%lld小时%lld分钟", minutes / 60, minutes % 60);
    // The sign is tested on the seconds, since the minutes have lost it: -5400 gives 90 minutes
    // and reads "逾期时间:1小时30分钟", and 30 seconds late still counts as overdue with 0 minutes.
    return seconds < 0 ? std::pair("逾期时间:" + span, bad) : std::pair("剩余时间:" + span, good);
}
