/*
 * Gives the member rows and pages shared helpers that place pictures and icons, turn students and
 * packages into short texts, and open follow-up screens. Confirmations counts once, when it is
 * made, and answers from those two numbers. The helpers that open a screen show it first and then
 * fill it through its role interface.
 */
#include "ui/cells/MemberParts.h"

#include "app/LayerPop.h"
#include "app/ScreenRoles.h"
#include "base/XCaseStringUtil.h"
#include "base/util.h"
#include "ui/BaseLayer.h"
#include "ui/LayerMgr.h"

namespace member {

AvatarNode* addAvatar(Node* row, float margin, AvatarNode::Style style) {
    auto* avatar = AvatarNode::create();
    // The style is set before the width is read, so the place fits the avatar in its final style.
    avatar->setAvatarType(style);
    return ui::place(row, avatar, {avatar->width() / 2 + margin, row->height() / 2});
}

ImageView* addSexIcon(Label* name, float gap) {
    auto* icon = ui::addImage(name->parent(), "sexy_b.png", anchor::middleLeft, {});
    placeAfter(icon, name, gap);
    return icon;
}

// Both nodes need the same parent, because the frame is in the parent's coordinates. The node's
// anchor height is matched to the same height of `before`, so middle meets middle. The place does
// not follow later changes of the text; call this again after them.
void placeAfter(Node* node, const Node* before, float gap) {
    node->setPosition(before->frame().at({1, node->anchor().y}) + Vec2(gap, 0));
}

void showSex(ImageView* icon, int sex) {
    icon->setPicture(sex == Sex_male ? "sexy_b.png" : "sexy_g.png");
    icon->setVisible(sex != Sex_unknown);
}

std::string joinedNames(const std::vector<StudentItem>& students, int longest) {
    std::string names;
    for (const StudentItem& student : students) {
        // The first student is told by address and not by name, so two students of the same name
        // still get a separator.
        names += (&student == &students.front() ? "" : "、") + student.student_nickname;
    }
    // names.size() would count bytes, and a Chinese character takes three of them in UTF-8.
    const auto* text = XCaseStringUtil::create(names);
    return text->getLength() > longest ? text->sub(1, longest, true) : names;
}

std::string dayOfLastClass(const StudentItem& student) {
    if (student.last_finished_course_time.empty()) return "暂未";
    const long long days = util::getIntervalDay(student.last_finished_course_time);
    if (days == 0) return "今天";
    // A negative number of days lies ahead, so -2 reads "2天后".
    return days > 0 ? std::to_string(days) + "天前" : std::to_string(-days) + "天后";
}

int lessonsOf(const ProductItem& package) {
    return isTimeBased(package.course_type_id) ? package.total_course : package.remaining_course;
}

Confirmations::Confirmations(const std::vector<StudentItem>& students)
    : confirmed_(std::ranges::count(students, CompletionStatus_confirmed, &StudentItem::course_completion_status)),
      total_(std::ssize(students)) {}

std::string Confirmations::text() const {
    // `none` is asked first, so a class without students reads "未确认".
    return none() ? "未确认" : all() ? "已确认" : format("%td/%td人确认", confirmed_, total_);
}

void openBooking(const StudentItem& student) {
    auto* booking = dynamic_cast<BookingRole*>(layers().showLayerWithIndex(LayerPop_SelectProductLayer, true));
    // The cast gives null both for no layer and for one that is not a BookingRole; then nothing is
    // filled in.
    if (!booking) return;
    booking->setType(BookingRole::newCourse);
    booking->setStudentInfo(student);
}

void openPackageStep(int studentId) {
    BaseLayer* screen = layers().showLayerWithIndex(LayerPop_AddUserTargetStepFirstPop, true);
    if (auto* step = dynamic_cast<PackageStepRole*>(screen)) step->setStudentId(studentId, false, false);
}

}  // namespace member
