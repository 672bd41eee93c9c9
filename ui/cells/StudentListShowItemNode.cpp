/*
 * Shows either a member, with last class day and lessons left, or the holder of a package, with
 * the lessons alone. Both fills go through `showLessons` for number and colour. In choice mode the
 * arrow serves as the mark, so `setListItemState` has to come before `setClassItem`: it sets the
 * flag read there and hides the mark again.
 */
#include "ui/cells/StudentListShowItemNode.h"

#include <algorithm>

#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 40;
/// From here down the count is red.
constexpr int fewLessons = 5;

TextStyle small(Color color) {
    return {font::regular, 24, color};
}

std::vector<StyledText::Element> countLine(const std::string& lessons, Color color) {
    return {{"还有", small(color::muted)}, {lessons, small(color)}, {"节课", small(color::muted)}};
}

}  // namespace

void StudentListShowItemNode::initContentView() {
    addTopRule();
    avatar_ = member::addAvatar(this, margin, AvatarNode::Style::listRow);
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middle, {});
    // Placed in a second step because its own width is needed to end it at the margin.
    arrow_->setPosition({width() - arrow_->width() / 2 - margin, height() / 2});
    day_ = ui::addLabel(this, "--", small(color::text), anchor::topLeft,
                        {avatar_->frame().right() + 20, avatar_->y() - 8});
    class_ = ui::addLabel(this, "上课", small(color::muted), anchor::topLeft, {});
    count_ = ui::addStyledText(this, countLine("--", color::text), anchor::topLeft, {});
    placeSecondLine();
    addBottomRule();
}

void StudentListShowItemNode::setStudentItem(const StudentItem& student, bool showCount) {
    if (!avatar_) return;
    member::showAvatar(avatar_, student);
    arrow_->setVisible(false);
    day_->setText(member::dayOfLastClass(student));
    count_->setVisible(showCount);
    // The colour is judged on the unclamped count: 6 is normal, 5 is red, and -1 shows as a red 0.
    showLessons(std::max(student.remaining_course, 0), student.remaining_course <= fewLessons);
    placeSecondLine();
}

void StudentListShowItemNode::setClassItem(const ProductItem& package, bool showArrow) {
    if (!avatar_) return;
    member::showAvatar(avatar_, package);
    day_->setVisible(false);
    class_->setVisible(false);
    // Day and word are hidden, so the count takes the day's place; both are anchored at the top
    // left.
    count_->setPosition(day_->position());
    const int lessons = member::lessonsOf(package);
    // A time-based package never turns red, however few lessons it reports.
    showLessons(lessons, !isTimeBased(package.course_type_id) && lessons <= fewLessons);
    if (expanded_) arrow_->setVisible(showArrow);
}

void StudentListShowItemNode::setListItemState(bool expanded) {
    expanded_ = expanded;
    if (arrow_) arrow_->setPicture(expanded ? "arrow_btn_choice.png" : "arrow_right.png");
    setIconVisible(!expanded);
}

void StudentListShowItemNode::setIconVisible(bool visible) {
    if (arrow_) arrow_->setVisible(visible);
}

void StudentListShowItemNode::showLessons(int lessons, bool runningOut) {
    count_->setElements(countLine(std::to_string(lessons), runningOut ? color::alarm : color::text));
}

// The word follows the day's width and the count follows the word, so this runs after the day's
// text is set, and in this order.
void StudentListShowItemNode::placeSecondLine() {
    member::placeAfter(class_, day_, 0);
    member::placeAfter(count_, class_, 40);
}
