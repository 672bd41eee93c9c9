/*
 * Shows a package to choose, with its name above a line that counts either the lessons left or the
 * members. The mode passed to `setProductItem` decides the wording and whether the coach's name
 * stands in front of the count.
 */
#include "ui/cells/SelectProductItemNode.h"

namespace {

constexpr float margin = 40;
/// From here down a package is about to run out.
constexpr int fewLessons = 5;

StyledText::Element word(const std::string& text, Color color = color::muted) {
    return {text, {font::regular, 24, color}};
}

StyledText::Element lessonCount(const ProductItem& package) {
    // Time-based packages show their total and get no alarm colour, however small it is.
    if (isTimeBased(package.course_type_id)) return word(std::to_string(package.total_course), color::text);
    const int left = package.remaining_course;
    // 6 lessons are still shown in the plain colour, 5 in the alarm colour.
    return word(std::to_string(left), left > fewLessons ? color::text : color::alarm);
}

}  // namespace

void SelectProductItemNode::initContentView() {
    const float middle = height() / 2;
    name_ = ui::addLabel(this, "--", style::body, anchor::bottomLeft, {margin, middle + 2});
    coach_ = ui::addLabel(this, "", style::smallMuted, anchor::topLeft, {margin, middle - 8});
    countLine_ = ui::addStyledText(this, {}, anchor::topLeft, coach_->position());
    ui::addImage(this, "arrow_right.png", anchor::middleRight, {width() - margin, middle});
    addBottomRule();
}

void SelectProductItemNode::setProductItem(const ProductItem& package, bool lessonsMode, int memberCount,
                                           bool showCoach) {
    if (!name_) return;
    name_->setText(package.product_name);
    if (lessonsMode) {
        countLine_->setElements({word("还有"), lessonCount(package), word("节课")});
    } else {
        countLine_->setElements({word(std::to_string(memberCount), color::text), word("位学员")});
    }
    const bool withCoach = lessonsMode && showCoach;
    // Set before the line below measures it; an empty text also removes the name left from an
    // earlier package.
    coach_->setText(withCoach ? package.coach_nickname : "");
    // After a coach name 90 wide, which ends at 130, the count starts at 170. Without one it takes
    // the name's place at 40.
    countLine_->setX(margin + (withCoach ? coach_->frame().right() : 0));
}
