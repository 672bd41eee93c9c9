/*
 * Shows a member's name and last class day at the left and the lessons left at the right, and
 * decides what a tap on the booking button opens. `setStudentItem` keeps a copy of the member, and
 * `touchEvent` judges by that copy.
 */
#include "ui/cells/StudentItemNodeNew.h"

#include <algorithm>

#include "ui/LayerMgr.h"
#include "ui/cells/MemberParts.h"

void StudentItemNodeNew::initContentView() {
    addTopRule();
    avatar_ = member::addAvatar(this, 26);
    const Vec2 column{avatar_->frame().right() + 26, height() / 2};
    name_ = ui::addLabel(this, "--", style::bodyStrong, anchor::bottomLeft, column);
    sex_ = member::addSexIcon(name_, 0);
    classDay_ = ui::addLabel(this, " ", style::smallSecondary, anchor::topLeft, column);
    count_ = ui::addLabel(this, "--", {font::medium, 32, color::green}, anchor::middleRight, {width() - 52, column.y});
    caption_ = ui::addLabel(this, "剩余课时", style::small, anchor::middleRight, count_->position());
    placeByWidths();
    addBottomRule();
}

void StudentItemNodeNew::setStudentItem(const StudentItem& student, bool showCount) {
    student_ = student;
    if (!avatar_) return;
    member::showAvatar(avatar_, student);
    name_->setText(student.student_nickname);
    member::showSex(sex_, student.student_sex);
    classDay_->setText(member::dayOfLastClass(student) + "上课");

    caption_->setVisible(showCount);
    count_->setVisible(showCount);
    // Below 1 the count turns to the alarm colour, and a negative one shows as 0: -2 gives a "0"
    // in that colour.
    count_->setStyle({font::medium, 28, student.remaining_course < 1 ? color::alarm.withAlpha(225) : color::green});
    count_->setText(std::to_string(std::max(student.remaining_course, 0)));
    placeByWidths();
}

// Has to run after each change of text or style, since both positions depend on widths. The count
// is fixed at its right edge and grows to the left, pushing the caption along.
void StudentItemNodeNew::placeByWidths() {
    member::placeAfter(sex_, name_, sex_->width() / 2);
    caption_->setX(count_->frame().x - 5);
}

void StudentItemNodeNew::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) != "beike") return;
    // Lessons come first: without them the package step opens, whether or not target and body
    // figures exist.
    if (student_.remaining_course == 0) {
        member::openPackageStep(student_.student_id);
    } else if (student_.student_target_score != StudentItem::noTarget && student_.student_body_quantity != 0) {
        member::openBooking(student_);
    } else {
        layers().showSpriteDialog(student_.student_id);
    }
}
