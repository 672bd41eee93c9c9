/*
 * Shows a title line above three figures, each a number with its unit at the lower right. Before
 * the row is built the setters do nothing, and their text isn't kept for later.
 */
#include "ui/cells/StartClassItemNode.h"

void StartClassItemNode::initContentView() {
    title_ = ui::addLabel(this, " ", style::body, anchor::topLeft, {40, height() - 40});
    target_ = ui::addLabel(this, "--", style::smallMuted, anchor::topRight, {width() - 40, height() - 40});
    value_ = addFigure("--", width() / 2 - 200);
    repeat_ = addFigure("--", width() / 2);
    weight_ = addFigure("—-", width() / 2 + 200);
    addBottomRule();
}

StartClassItemNode::Figure StartClassItemNode::addFigure(const std::string& text, float x) {
    Label* value = ui::addLabel(this, text, style::body, anchor::middleBottom, {x, 20});
    const Vec2 after = value->frame().at(anchor::bottomRight) + Vec2(8, 8);
    return {value, ui::addLabel(this, "--", style::tinyMuted, anchor::bottomLeft, after)};
}

void StartClassItemNode::Figure::show(const std::string& valueText, const std::string& unitText) {
    if (!value) return;
    value->setText(valueText);
    unit->setText(unitText);
    // The number is anchored at its middle, so new text shifts its right edge by half the change
    // in width. The unit therefore has to be placed after `setText`.
    unit->setPosition(value->frame().at(anchor::bottomRight) + Vec2(8, 5));
}

void StartClassItemNode::setTitle(const std::string& text) {
    if (title_) title_->setText(text);
}

void StartClassItemNode::setTarget(const std::string& text) {
    if (target_) target_->setText(text);
}
