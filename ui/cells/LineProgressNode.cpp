/*
 * Draws two kinds of progress bar by setting the width of a gradient fill from a whole percentage.
 * LineProgressNode caps the fill at the full bar and writes the two numbers as given, while
 * LinearLineProgressNode lets the fill grow past the bar and moves its label with the fill's end.
 * In both, the fill and label are made in initContentView, and setSource does nothing before that.
 */
#include "ui/cells/LineProgressNode.h"

#include <algorithm>
#include <cmath>

#include "ui/VisibleRect.h"

namespace {

constexpr float sliverWidth = 2;
constexpr float labelMargin = 20;

Panel* addFill(Node* parent) {
    // The fill takes the parent's height at this moment, so the parent must have its size already.
    auto* fill = parent->addChild(Panel::create({0, parent->height()}));
    fill->setBackground(engine::Gradient{{3, 244, 138}, {34, 202, 134}, {0.5, 0}});
    return fill;
}

Label* addFigure(Node* parent, const std::string& text, Vec2 anchor, Vec2 position) {
    return ui::addLabel(parent, text, {font::semibold, 36, color::white}, anchor, position, 2);
}

// Rounds towards zero, so 2 of 3 gives 66. A total of 0 counts as 0 percent instead of dividing by
// zero, and 100LL keeps the product from overflowing an int.
long long wholePercent(int value, int total) {
    return total == 0 ? 0 : 100LL * value / total;
}

}  // namespace

void LineProgressNode::initContentView() {
    bar_ = ui::addImage(this, "progress_line_bg.png", anchor::middle, {});
    setSize({VisibleRect::width(), bar_->height()});
    bar_->setPosition(size().at(anchor::middleRight));
    fill_ = addFill(bar_);
    label_ = addFigure(bar_, "--/--", anchor::middle, bar_->center());
}

void LineProgressNode::setSource(int value, int total) {
    if (!bar_) return;
    const float filled = std::trunc(wholePercent(std::min(value, total), total) * bar_->width() / 100);
    // Progress under one percent still shows: 1 of 300 gives 0 percent, but the fill is 2 wide. A
    // value of 0 or less gives no fill.
    fill_->setSize({std::max(filled, value > 0 ? sliverWidth : 0), fill_->height()});
    setSourceText(std::to_string(value), std::to_string(total));
}

// Changes only the text; the fill keeps the width from the last setSource.
void LineProgressNode::setSourceText(const std::string& value, const std::string& total) {
    if (label_) label_->setText(value + "/" + total);
}

LinearLineProgressNode* LinearLineProgressNode::create(const std::string& background, const std::string& barPicture) {
    auto* node = RowNode::create<LinearLineProgressNode>(background);
    // initContentView reads this name, so it has to be stored before the content is built.
    if (node) node->barPicture_ = barPicture;
    return node;
}

void LinearLineProgressNode::initContentView() {
    fill_ = addFill(this);
    ui::addImage(this, barPicture_, anchor::middle, center());
    label_ = addFigure(this, "--%", anchor::middleLeft, {labelMargin, height() / 2});
}

void LinearLineProgressNode::setSource(int value, int total) {
    if (!fill_) return;
    const long long percent = wholePercent(value, total);
    // Not capped above: 3 of 2 gives 150 percent and a fill of one and a half widths.
    fill_->setSize({std::max(percent * width() / 100, 0.0f), fill_->height()});
    label_->setText(std::to_string(percent) + "%");

    // A short fill has no room for the label, which then starts at the row's left margin. At width
    // 400, 20 percent fills 80 and the label starts at 20; 50 percent fills 200 and the label ends
    // at 180.
    const bool fitsInside = fill_->width() >= 100;
    label_->setAnchor(fitsInside ? anchor::middleRight : anchor::middleLeft);
    label_->setX(fitsInside ? fill_->width() - labelMargin : labelMargin);
}
