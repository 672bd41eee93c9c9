/*
 * Lays out a row as a title over a chain of three figures, with a value at the right. A figure's
 * place depends on where the one before it ends, so setDetailItem writes the texts first and moves
 * the later figures afterwards. Without any figures the row turns into an icon and a title.
 */
#include "ui/cells/DetailItemNode.h"

namespace {

constexpr float margin = 26;

}  // namespace

void DetailItemNode::initContentView() {
    title_ = ui::addLabel(this, "----", style::largeStrong, anchor::bottomLeft, {margin, height() / 2 + 3});
    const auto addFigure = [this](const std::string& text, float after) {
        return ui::addLabel(this, text, style::smallMuted, anchor::topLeft, {after + margin, height() / 2 - 3});
    };
    count_ = addFigure("--次", 0);
    sets_ = addFigure("-组", count_->frame().right());
    weight_ = addFigure("--千克", sets_->frame().right());
    right_ = ui::addLabel(this, "--", style::small, anchor::middleRight, {width() - margin, height() / 2});
    addBottomRule();
}

void DetailItemNode::setDetailItem(const std::string& title, const std::string& count, const std::string& right,
                                   int sets, const std::string& weight, bool highlighted) {
    // The labels exist only after initContentView, so an earlier call changes nothing.
    if (!title_) return;
    title_->setText(title);
    count_->setText(count);
    sets_->setText(format("%d组", sets));
    weight_->setText(weight);
    right_->setText(right);
    // Goes from left to right, since the weight needs the new place of the sets: a count that ends
    // at x 90 puts the sets at 90 + 26 = 116.
    sets_->setX(count_->frame().right() + margin);
    weight_->setX(sets_->frame().right() + margin);
    if (count.empty() && right.empty() && weight.empty()) showTitleOnly();
    for (Label* label : {title_, right_}) label->setColor(highlighted ? color::secondary : color::text);
}

void DetailItemNode::showTitleOnly() {
    const auto* icon = ui::addImage(this, "class_icon.png", anchor::middleLeft, {margin, height() / 2});
    title_->setFontSize(36);
    title_->setAnchor(anchor::middleLeft);
    title_->setPosition({icon->frame().right() + margin, icon->y()});
    // The sets label holds text such as "0组" even here, so it must be hidden; the count is already
    // empty.
    sets_->setVisible(false);
    weight_->setVisible(false);
}
