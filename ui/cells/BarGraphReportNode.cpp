/*
 * Draws a bar chart into a row. initContentView lays the unit labels and the rules, and a later
 * setBarGraphList adds the bars. Both overloads go through addBars, which scales the values,
 * places the feet and writes the labels, and leaves the making of the bar itself to a callback.
 */
#include "ui/cells/BarGraphReportNode.h"

#include <algorithm>
#include <cmath>

namespace {

const TextStyle textStyle = style::smallSecondary;
constexpr Color pastColor{100, 100, 100};
constexpr float baseline = 66;

// The lowest value gets 40 if it is above zero, so that its bar can still be seen, and otherwise
// 0. With values from 10 to 50, a 30 has a share of 0.5 and becomes 40 + 0.5 * 110 = 95 high.
float barHeight(double value, double lowest, double highest) {
    constexpr double tallest = 150;
    const double shortest = lowest > 0 ? 40 : 0;
    const double share = (value - lowest) / (highest - lowest);
    // Equal values give no share, nor do sums too large for a number.
    return static_cast<float>(shortest + (std::isfinite(share) ? share * (tallest - shortest) : 0));
}

}  // namespace

BarGraphReportNode* BarGraphReportNode::addTo(Node* block, float height) {
    const Size size{block->width(), height};
    return ui::place(block, RowNode::create<BarGraphReportNode>("input_white_bg.png", size), size.center());
}

std::vector<BarGraphItem> BarGraphReportNode::barsOf(const std::vector<ReportItem>& rows) {
    std::vector<BarGraphItem> bars;
    for (const ReportItem& row : rows) bars.push_back({row.total(), row.unit, row.label, pastColor});
    if (!bars.empty()) bars.back().color = color::accent.withAlpha(225);
    return bars;
}

void BarGraphReportNode::initContentView() {
    const Vec2 corner{width() - 26, height() - 12};
    unit_ = ui::addLabel(this, "", textStyle, anchor::topRight, corner);
    // Both labels hang from the same corner until showUnit moves the caption to the left of the
    // unit.
    unitCaption_ = ui::addLabel(this, "单位：", textStyle, anchor::topRight, corner);
    ui::addColorBlock(this, color::rule, {width(), 2}, {0, baseline - 2});
    topRule_ = ui::addColorBlock(this, color::rule, {width(), 2}, {0, height()});
}

void BarGraphReportNode::setBarGraphList(const std::vector<BarGraphItem>& items, bool money) {
    addBars(items, money, [this](Color color, float height, Vec2 foot) {
        constexpr float barWidth = 66;
        return ui::addColorBlock(this, color, {barWidth, height}, foot - Vec2(barWidth / 2, 0));
    });
}

void BarGraphReportNode::setBarGraphList(const std::vector<BarGraphItem>& items, const std::string& picture,
                                         bool money) {
    if (topRule_) topRule_->setVisible(false);
    addBars(items, money, [&](Color color, float height, Vec2 foot) {
        ImageView* bar = ui::addStretchedImage(this, picture, {}, anchor::middleBottom, foot);
        bar->setSize({bar->width(), height});
        // The last bar from barsOf has an alpha of 225, but a picture is drawn opaque.
        bar->setColor(color.withAlpha(255));
        return bar;
    });
}

void BarGraphReportNode::addBars(const std::vector<BarGraphItem>& items, bool money, const AddBar& addBar) {
    // Without initContentView there are no labels to fill, and minmax needs at least one item.
    if (!unit_ || items.empty()) return;
    showUnit(items.front().unit);
    const auto [lowest, highest] = std::ranges::minmax(items, {}, &BarGraphItem::value);
    Vec2 foot{52, baseline};
    // With a width of 652 and six items the feet stand at 52, 152 and so on up to 552.
    const float spacing = (width() - foot.x) / items.size();
    for (const BarGraphItem& item : items) {
        const float height = barHeight(item.value, lowest.value, highest.value);
        addBar(item.color, height, foot)->setName("bar");
        Label* value =
            ui::addLabel(this, figureText(item.value, money), textStyle, anchor::middleBottom, foot + Vec2(0, height));
        // The first bar stands so near the edge that a large sum would lose its first digit.
        value->setX(std::max(foot.x, value->width() / 2));
        ui::addLabel(this, item.label, textStyle, anchor::middleTop, foot);
        foot.x += spacing;
    }
}

void BarGraphReportNode::showUnit(const std::string& unit) {
    unit_->setText(unit);
    unitCaption_->setVisible(!unit.empty());
    // Comes after setText, because the unit's left edge depends on the width of its text.
    unitCaption_->setX(unit_->frame().x);
}
