/*
 * Lays out a row from its right edge inwards, placing each part against the left edge of its
 * neighbour. A part that changes width therefore shifts what stands to its left.
 */
#include "ui/SimpleContentItemNode.h"

void SimpleContentItemNode::initContentView() {
    const float middle = height() / 2;
    title_ = ui::addLabel(this, " ", style::body, anchor::middleLeft, {26, middle});
    unit_ = ui::addLabel(this, " ", style::small, anchor::middleRight, {width() - 26, middle});
    value_ = ui::addLabel(this, " ", {font::medium, 28, color::accent.withAlpha(225)}, anchor::middleRight,
                          {unit_->frame().x - 10, middle});
    addBottomRule();
}

void SimpleContentItemNode::setTitleValueUnit(const std::string& title, const std::string& value,
                                              const std::string& unit) {
    if (!title_) return;
    title_->setText(title);
    value_->setText(value);
    unit_->setText(unit);
    // Comes after the new unit text: the unit is anchored at its right, so a longer one moves the
    // left edge that the value is measured from.
    value_->setX(unit_->frame().x - 10);
}

void SimpleContentItemNode::setTitleButton(const std::string& text, TouchCallback callback) {
    constexpr float gap = 46;
    const float middle = height() / 2;
    button_ = ui::addButton(this,
                            {.name = "detail",
                             .title = text,
                             .style = style::smallAccent,
                             .anchor = anchor::middleRight,
                             .position = {width() - gap, middle}},
                            std::move(callback));
    ui::stretch(button_, {button_->titleSize().width, height()});
    // In a row 750 wide the button ends at 704. If its title makes it start at 604, the separator
    // ends at 558 and starts at 555, and the unit then ends at 509.
    const Node* separator = ui::addStretchedImage(this, "mini_line_height.png", {3, 60}, anchor::middleRight,
                                                  {button_->frame().x - gap, middle});
    if (!value_) return;
    unit_->setX(separator->frame().x - gap);
    value_->setX(unit_->frame().x);
}

void SimpleContentItemNode::setTitleBtnEnable(bool enabled) {
    if (!button_) return;
    button_->setEnabled(enabled);
    button_->setTitleColor(enabled ? color::accent : color::muted);
}

void SimpleContentItemNode::setTitleBtnVisible(bool visible) {
    if (button_) button_->setVisible(visible);
}
