/*
 * Shows the students handed to it as rows under a heading with their number. It makes no request
 * of its own: the list is filled from the stored copy each time the screen is about to appear. The
 * heading comes first, then the students in the order given, and both kinds of row start from the
 * same base row with a line at its foot.
 */
#include "screens/courses/ClassStudentListPop.h"

#include "screens/Screen.h"
#include "ui/AvatarNode.h"

namespace {

constexpr float margin = 26;

}  // namespace

bool ClassStudentListPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::courseStudents));
    addList(contentFrame());
    return true;
}

void ClassStudentListPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}

void ClassStudentListPop::fillList(RefreshListView& list) {
    list.pushBackCustomItem(makeHeading());
    for (const StudentItem& student : students_) list.pushBackCustomItem(makeStudentRow(student));
}

Panel* ClassStudentListPop::makeRow(float height) const {
    auto* row = Panel::create({width(), height});
    row->setTouchEnabled(true);
    ui::addImage(row, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
    return row;
}

Panel* ClassStudentListPop::makeHeading() const {
    Panel* row = makeRow(112);
    row->setName("userList");
    const float middle = row->height() / 2;
    ui::addLabel(row, "上课学员", style::titleStrong, anchor::middleLeft, {margin, middle});
    // The unit is placed first because the count ends at its left edge; a longer count therefore
    // grows to the left.
    auto* unit = ui::addLabel(row, "名", style::captionSecondary, anchor::middleRight, {width() - margin, middle - 4});
    ui::addLabel(row, std::to_string(students_.size()), style::largeStrong, anchor::middleRight,
                 {unit->frame().x, middle});
    return row;
}

Panel* ClassStudentListPop::makeStudentRow(const StudentItem& student) const {
    Panel* row = makeRow(140);
    const float middle = row->height() / 2;
    auto* avatar = AvatarNode::create();
    avatar->setAvatarScale(0.5f);
    avatar->setAvatarSet({student}, AvatarKind_student);
    ui::place(row, avatar, {avatar->width() / 2 + margin, middle});
    auto* name = ui::addLabel(row, student.student_nickname, style::largeStrong, anchor::middleLeft,
                              {avatar->x() + avatar->width(), middle});
    // Any value other than male gets the second picture. It is placed from the right edge of the
    // name, so it moves with the name's length.
    ui::addImage(row, student.student_sex == Sex_male ? "sexy_b.png" : "sexy_g.png", anchor::middle,
                 {name->frame().right() + margin, middle});
    return row;
}
