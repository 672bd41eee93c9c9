/*
 * Builds one row that can show an order in two ways. initContentView creates the parts of both,
 * with the arrow and the lessons hidden. Each filler writes the package's name and price through
 * showPackage and then its own details. setClassItemForCoach also hides, shows and moves parts,
 * and setClassItem does not put them back, so a row has to stay with one filler.
 */
#include "ui/cells/CoachOrderNode.h"

namespace {

constexpr float margin = 40;
/// The place of the number in the price and in the lessons.
constexpr std::size_t figure = 1;

// The alpha of 225 is applied here, so callers pass the plain colour.
StyledText::Element word(const char* text, float size, Color color) {
    return {text, {font::regular, size, color.withAlpha(225)}};
}

}  // namespace

void CoachOrderNode::initContentView() {
    const float middle = height() / 2;
    const float right = width() - margin;
    const TextStyle small = style::caption;
    name_ = ui::addLabel(this, " ", style::body, anchor::bottomLeft, {margin, middle + 2});
    // The amount is an element of its own between the bracket and the unit, so showPackage can
    // replace the text at index 1 and leave the rest.
    price_ = ui::addStyledText(this,
                               {word("(", 28, color::text), word(" ", 28, color::accent), word("元", 28, color::text),
                                word(")", 28, color::text)},
                               anchor::bottomLeft, name_->frame().at(anchor::bottomRight));
    buyer_ = ui::addLabel(this, "购课学员：---", small, anchor::topLeft, {margin, middle - 15});
    date_ = ui::addLabel(this, "----/--/--", style::smallMuted, anchor::bottomRight, {right, middle + 15});
    seller_ = ui::addLabel(this, "订单销售：---", small, anchor::topRight, {right, middle - 15});
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, {right, middle});
    arrow_->setVisible(false);
    // Has no position yet, because it follows the date, whose width is known once the filler has
    // set its text.
    lessons_ = ui::addStyledText(
        this, {word("购课", 24, color::muted), word(" ", 24, color::text), word("节", 24, color::muted)},
        anchor::topLeft, {});
    lessons_->setVisible(false);
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
}

void CoachOrderNode::setClassItem(const StudentClassItem& order) {
    if (!name_) return;
    showPackage(order);
    const auto& buyers = order.course_student_list;
    buyer_->setText(format("购课学员：%s", buyers.empty() ? "---" : buyers.front().student_nickname.c_str()));
    // In an order the begin clock carries the date of purchase, and in the other filler the end
    // clock carries the expiry.
    date_->setText(order.begin_clock);
    seller_->setText(format("订单销售：%s", order.coach.nickname.c_str()));
}

void CoachOrderNode::setClassItemForCoach(const StudentClassItem& order) {
    if (!name_) return;
    showPackage(order);
    arrow_->setVisible(true);
    buyer_->setVisible(false);
    seller_->setVisible(false);
    date_->setText(order.end_clock.empty() ? "无到期时间" : order.end_clock);
    date_->setAnchor(anchor::topLeft);
    date_->setPosition({margin, height() / 2 - 8});
    // Added as long long, so the sum is not held to the range of int: 10 paid and 2 free lessons
    // show 12.
    lessons_->setText(figure, std::to_string(static_cast<long long>(order.paid_course) + order.free_course));
    // Reads the date's right edge, so the date's text, anchor and position must be set before.
    lessons_->setPosition({date_->frame().right() + margin, date_->y()});
    lessons_->setVisible(true);
}

void CoachOrderNode::showPackage(const StudentClassItem& order) {
    name_->setText(order.product_name);
    price_->setText(figure, format("%.02f", order.total_price));
    // The price follows the name, so it moves after the name's text has changed.
    price_->setX(name_->frame().right());
}
