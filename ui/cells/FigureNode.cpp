/*
 * Stacks a caption and a number downwards from the node's origin and keeps a unit to the right of
 * the number. The unit is a child of the number's label, so it moves along with it. Every change
 * of the number goes through setValue, which puts the unit after the new width.
 */
#include "ui/cells/FigureNode.h"

FigureNode* FigureNode::addTo(Node* parent, const std::string& caption, const std::string& unit, Vec2 position,
                              Style style) {
    return ui::place(parent, engine::make<FigureNode>(caption, unit, style), position);
}

FigureNode::FigureNode(const std::string& caption, const std::string& unit, Style style) {
    const TextStyle captionStyle{font::regular, 24, style == Style::report ? color::secondary : color::text};
    const Node* above = ui::addLabel(this, caption, captionStyle, anchor::middleTop, {});
    value_ = ui::addLabel(this, "--", style::number, anchor::middleTop, {0, -above->height()});
    if (style == Style::card) {
        unit_ = ui::addLabel(value_, unit, captionStyle, anchor::bottomLeft, {});
    } else {
        unit_ = ui::addLabel(value_, unit, style::captionSecondary, anchor::middleLeft, {0, value_->height() / 4});
    }
    unit_->setName("unit");
    // Sets the same text again only to place the unit, which was added at x 0, behind the "--".
    setValue(value_->text());
}

void FigureNode::setValue(const std::string& text) {
    value_->setText(text);
    unit_->setX(value_->width() + 5);
}

// A figure that is not an integer leaves the last number standing, which is "--" only if none was
// set before.
void FigureNode::setCount(json::View figure) {
    if (figure.isInt()) setValue(std::to_string(figure.asInt()));
}

// Two decimals are written even for whole amounts: 12.5 reads "12.50".
void FigureNode::setMoney(json::View figure) {
    if (figure.isNumber()) setValue(format("%.02f", figure.asDouble()));
}
