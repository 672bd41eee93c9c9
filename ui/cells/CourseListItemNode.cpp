/*
 * Builds one row for several lists and lets the filler that is called decide what it shows. Each
 * filler first checks that the content is built, then sets the avatars and names, then the second
 * line, and last what stands at the right. That right side is either a plain state text or a
 * styled value, two parts that start out at the same place. The texts on the second line are
 * placed from left to right by each other's width, so they are set before they are moved.
 */
#include "ui/cells/CourseListItemNode.h"

#include <cstdlib>

#include "base/util.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 40;
constexpr float gap = 20;
constexpr int longestNames = 12;

TextStyle soft(float size, Color color) {
    return {font::regular, size, color.withAlpha(225)};
}

std::string clockSpan(const StudentClassItem& course) {
    return course.begin_clock + "-" + course.end_clock;
}

// Whole minutes, rounded down: 3599 seconds give 59分钟, 3600 give 1小时0分钟 and 5430 give 1小时30分钟.
// Callers pass no negative number.
std::string durationText(long long seconds) {
    const long long minutes = seconds / 60;
    return minutes < 60 ? format("%lld分钟", minutes) : format("%lld小时%lld分钟", minutes / 60, minutes % 60);
}

}  // namespace

void CourseListItemNode::initContentView() {
    addTopRule();
    addBottomRule();
    avatar_ = member::addAvatar(this, margin, AvatarNode::Style::listRow);
    avatar_->setZOrder(1);
    avatar_->setNickname("--");
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width() - margin, height() / 2});

    const TextStyle muted = style::smallMuted;
    const Vec2 lineStart{avatar_->frame().right() + gap, avatar_->y() - 8};
    // All three begin at the same point; showSecondLine spreads them out once their texts are
    // known.
    for (Label** label : {&title_, &date_, &time_}) *label = ui::addLabel(this, " ", muted, anchor::topLeft, lineStart);
    state_ = ui::addLabel(this, " ", muted, anchor::topRight, {arrow_->frame().x - gap, lineStart.y});
    // Shares its place with the state, so a filler that can use either has to empty the other.
    value_ = ui::addStyledText(this, {}, anchor::topRight, state_->position());
}

// Fillers

void CourseListItemNode::setClassItem(const StudentClassItem& course) {
    if (!avatar_) return;
    showStudents(course.course_student_list);
    showSecondLine(course.course_name, format("%d/%d", course.month, course.day), clockSpan(course));

    const bool finished = course.course_status == CourseStatus_finished;
    // An unfinished class is missed once its booked end has passed, so one that is still running
    // is not marked.
    const bool missed = !finished && util::getLongTime(course.course_bespeak_end_time) < util::getNowDateLongTime();
    for (Label* label : {date_, time_}) label->setColor(missed ? color::alarm.withAlpha(225) : color::muted);
    if (finished) showConfirmations(course.course_student_list);
}

void CourseListItemNode::setStartCourseItem(const StudentClassItem& course) {
    if (!avatar_) return;
    showStudents(course.course_student_list);
    showSecondLine(course.course_name);
    // The label is made at the first call; a second would lie on top of it, so later calls stop
    // here.
    if (edit_) return;
    edit_ = ui::addLabel(this, "修改备课", soft(28, color::accent), anchor::middleRight, {state_->x(), arrow_->y()});
}

void CourseListItemNode::setMainLayerItem(const StudentClassItem& course) {
    if (!avatar_) return;
    showStudents(course.course_student_list);
    showSecondLine(course.course_name, course.begin_clock);
    // A refill may go from one branch below to another, and these write to different parts at the
    // same place. Emptying both keeps an old text from showing through.
    state_->setText("");
    value_->setElements({});
    if (course.course_status == CourseStatus_finished) {
        showConfirmations(course.course_student_list);
    } else if (course.course_movement_number > 0) {
        showTimeLeft(course.course_bespeak_begin_time);
    } else {
        showState("暂未备课", color::text);
    }
}

void CourseListItemNode::setMonthSaleItem(const StudentClassItem& order) {
    if (!avatar_) return;
    showStudents(order.course_student_list);
    // There is no time in an order's row, and the date stands 40 from the title instead of 20.
    showSecondLine(order.product_name, order.begin_clock, {}, 2 * gap);
    const bool pending = order.student_order_status == OrderStatus_pending;
    showAmount(order.total_price, pending ? color::muted : color::text);
    if (pending) avatar_->setMonthSaleState();
}

void CourseListItemNode::setMonthLectureItem(const StudentClassItem& course) {
    if (!avatar_) return;
    showStudents(course.course_student_list);
    showSecondLine(course.course_name, course.day_label, clockSpan(course));
    double amount = 0;
    // The class is worth the sum of its students' unit prices: 150 and 100 show 250.00 元, and no
    // students show 0.00 元.
    for (const StudentItem& student : course.course_student_list) amount += student.course_unit_price;
    showAmount(amount, color::text);
}

void CourseListItemNode::setCourseListButton(const std::string& name, TouchCallback callback) {
    // One button serves the row for good; a later call binds a new name and callback to it.
    if (!button_) button_ = addRowButton();
    ui::bind(button_, name, std::move(callback));
}

// Parts

void CourseListItemNode::showStudents(const std::vector<StudentItem>& students) {
    avatar_->setAvatarSet(students, AvatarKind_student);
    // Without students the former names stay, at first the dashes.
    if (!students.empty()) avatar_->setNickname(member::joinedNames(students, longestNames));
}

void CourseListItemNode::showSecondLine(const std::string& title, const std::string& date, const std::string& time,
                                        float dateGap) {
    title_->setText(title);
    date_->setText(date);
    time_->setText(time);
    // Each part starts from the right edge of the one before it, so the date has to be moved
    // before the time.
    date_->setX(title_->frame().right() + dateGap);
    time_->setX(date_->frame().right() + gap);
}

void CourseListItemNode::showState(const std::string& text, Color color) {
    state_->setText(text);
    state_->setColor(color);
}

void CourseListItemNode::showConfirmations(const std::vector<StudentItem>& students) {
    const member::Confirmations confirmations(students);
    // The alarm colour is for a class that nobody has confirmed; a partly confirmed one stays
    // muted, unlike in ClassedItemNode, where it counts as bad.
    showState(confirmations.text(), confirmations.none() ? color::alarm.withAlpha(225) : color::muted);
}

void CourseListItemNode::showTimeLeft(const std::string& begin) {
    // Negative once the begin has passed. The sign picks the caption and colour, and the length is
    // shown without it: 5400 gives 剩余时间:1小时30分钟, and -600 gives 逾期时间:10分钟.
    const long long seconds = util::getLongTime(begin) - util::getNowDateLongTime();
    const bool overdue = seconds < 0;
    value_->setElements({{overdue ? "逾期时间:" : "剩余时间:", soft(24, color::muted)},
                         {durationText(std::abs(seconds)), soft(24, overdue ? color::alarm : color::accent)}});
}

void CourseListItemNode::showAmount(double amount, Color color) {
    // The amount takes over the arrow's place at the right margin, so the arrow has to go.
    arrow_->setVisible(false);
    value_->setAnchor(anchor::middleRight);
    value_->setPosition({width() - margin, height() / 2});
    value_->setElements({{format("%.02f", amount), soft(28, color)}, {" 元", soft(28, color::muted)}});
}
