/*
 * Shows a held package on two lines, with the lessons left at the right and an optional selection
 * circle. `placeTexts` lines up the texts from one left edge, and it runs again whenever that edge
 * or the coach's name changes. `setProductItem` keeps the current edge, so new data does not undo
 * the room made by `openEdit`.
 */
#include "ui/cells/RunningProductItemNode.h"

#include "base/util.h"

namespace {

constexpr float margin = 40;

std::vector<StyledText::Element> lessonLine(const std::string& count, Color countColor) {
    return {{"剩余课时:", style::smallMuted}, {count, {font::regular, 24, countColor}}};
}

}  // namespace

void RunningProductItemNode::initContentView() {
    const float middle = height() / 2;
    const TextStyle detail = style::smallMuted;
    circle_ = ui::addImage(this, "Oval_normal.png", anchor::middleLeft, {26, middle});
    circle_->setVisible(false);
    name_ = ui::addLabel(this, "--", style::body, anchor::bottomLeft, {0, middle + 2});
    coach_ = ui::addLabel(this, "--", detail, anchor::topLeft, {0, middle - 8});
    expiry_ = ui::addLabel(this, "----.--.--", detail, anchor::topLeft, coach_->position());
    expiredMark_ = ui::addLabel(this, "(已过期)", {font::regular, 24, color::alarm.withAlpha(225)}, anchor::topLeft,
                                coach_->position());
    expiredMark_->setVisible(false);
    // Needs all four labels, as it moves each of them.
    placeTexts(margin);
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width() - margin, middle});
    arrow_->setVisible(false);
    lessons_ =
        ui::addStyledText(this, lessonLine("--", color::text), anchor::middleRight, {arrow_->frame().x - 20, middle});
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
}

void RunningProductItemNode::setProductItem(const ProductItem& package, int showArrow) {
    if (!name_) return;
    const bool expires = !package.expiry_text.empty();
    name_->setText(package.product_name);
    coach_->setText(package.coach_nickname);
    expiry_->setText(expires ? format("%s到期", package.expiry_text.c_str()) : "无到期时间");
    // The comparison is strict, so a package that expires today is not marked yet. One without an
    // expiry text is not marked at all.
    expiredMark_->setVisible(expires && util::getLongTimeYMD(package.expiry_date) < util::getNowTimeYMD());
    // The new coach name and expiry text have other widths, so what follows them on the line has
    // to move.
    placeTexts(name_->x());

    // Time-based packages show their total in the plain colour. For the others, 20 lessons with 18
    // finished leave 2, and 20 finished leave 0, which is shown in the alarm colour.
    const bool counted = !isTimeBased(package.course_type_id);
    const long long left = static_cast<long long>(package.total_course) - (counted ? package.finished_course : 0);
    lessons_->setElements(lessonLine(std::to_string(left), counted && left < 1 ? color::alarm : color::text));
    // A value below 1 leaves the arrow as it was.
    if (showArrow >= 1) arrow_->setVisible(true);
}

void RunningProductItemNode::openEdit(bool open, bool selected) {
    if (!circle_) return;
    circle_->setPicture(selected ? "Oval_select.png" : "Oval_normal.png");
    circle_->setVisible(open);
    // With the circle open, the texts start 26 after its centre: a circle 40 wide has its centre
    // at 46, which gives 72. Closed, they start at 26.
    placeTexts(26 + (open ? circle_->frame().center().x : 0));
}

void RunningProductItemNode::placeTexts(float left) {
    name_->setX(left);
    coach_->setX(left);
    // Each step reads the frame that the one before has moved, so the order matters. With `left`
    // 40 and a coach name 90 wide, the expiry starts at 130 + 40 = 170.
    expiry_->setX(coach_->frame().right() + margin);
    expiredMark_->setX(expiry_->frame().right());
}
