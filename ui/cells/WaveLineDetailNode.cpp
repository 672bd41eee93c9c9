/*
 * Draws runs of heart rates as a filled curve with two limit lines. `setWaveLineInfo` sets up the
 * scale, adds the lines, spreads the samples over the width and has `drawColumn` fill the strip
 * between each pair of neighbours. It only adds to what is drawn, clearing nothing.
 */
#include "ui/cells/WaveLineDetailNode.h"

#include <algorithm>
#include <cmath>

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr float chartHeight = 356;
constexpr float chartY = 50;
constexpr float areaBottom = 20;
/// Empty slots before each run and after the last.
constexpr std::size_t gapSlots = 2;
constexpr Color areaColor{225, 229, 235};
constexpr Color zoneColor{128, 216, 183};

}  // namespace

struct WaveLineDetailNode::Scale {
    float low, high, lowY, highY;

    // Three straight pieces that meet at the limits. With limits 100 and 150 at heights 60 and
    // 300, 50 gives 30, 125 gives 180 and 165 gives 330. Equal limits never reach the middle
    // piece, so it can't divide by zero.
    float y(float bpm) const {
        if (bpm <= low) return bpm * (lowY / low);
        if (bpm < high) return lowY + (bpm - low) * ((highY - lowY) / (high - low));
        return highY + (bpm - high) * (highY / high);
    }
};

bool WaveLineDetailNode::init() {
    setSize({VisibleRect::width(), chartHeight});
    chart_ = ui::place(this, Canvas::create(), {0, chartY});
    chart_->setSize(size());
    ui::addImage(this, "detail_line2.png", anchor::middleBottom, {width() / 2, chartY});
    return true;
}

void WaveLineDetailNode::setWaveLineInfo(const std::vector<std::vector<int>>& runs, int /*ratio*/, int lowLimit,
                                         int highLimit, int bottomMargin, int topMargin) {
    const Scale scale{static_cast<float>(lowLimit), static_cast<float>(highLimit), static_cast<float>(bottomMargin),
                      chartHeight - topMargin};
    // The lines belong to this node and the curve to the canvas, which sits `chartY` higher, hence
    // the offset.
    addLimitLine(lowLimit, chartY + scale.lowY - 1);
    addLimitLine(highLimit, chartY + scale.highY + 1);
    // The scale divides by both limits, so without them no curve is drawn.
    if (lowLimit <= 0 || highLimit <= 0) return;

    // Starting with a gap keeps the divisor above 0 even without runs. Runs of 3 and 4 samples
    // make 2 + 5 + 6 = 13 slots and start at slots 2 and 7.
    std::size_t slots = gapSlots;
    for (const auto& run : runs) slots += run.size() + gapSlots;
    const float step = width() / slots;

    std::size_t firstSlot = gapSlots;
    for (const auto& run : runs) {
        const auto point = [&](std::size_t i) { return Vec2((firstSlot + i) * step, scale.y(run[i])); };
        // A run of one sample has no neighbour and draws nothing, though it still takes its slots.
        for (std::size_t i = 1; i < run.size(); ++i) drawColumn(point(i - 1), point(i), scale);
        firstSlot += run.size() + gapSlots;
    }
}

void WaveLineDetailNode::addLimitLine(int bpm, float y) {
    auto* line = ui::addImage(this, "detail_line1.png", anchor::middle, {width() / 2, y});
    auto* label = ui::addLabel(line, format("%dbpm", bpm), style::smallSecondary, anchor::middleLeft, {});
    label->setPosition({26, label->height() / 2});
}

void WaveLineDetailNode::drawColumn(Vec2 from, Vec2 to, const Scale& scale) {
    chart_->fillPolygon({{from.x, areaBottom}, from, to, {to.x, areaBottom}}, areaColor);
    // The zone's colour needs both ends at or above the low limit; a strip that crosses it stays
    // grey.
    if (from.y < scale.lowY || to.y < scale.lowY) return;

    // Cuts the zone off at the high limit, so the grey area shows above it.
    const auto inZone = [&](Vec2 point) { return Vec2(point.x, std::trunc(std::min(point.y, scale.highY))); };
    chart_->fillPolygon({{from.x, scale.lowY}, inZone(from), inZone(to), {to.x, scale.lowY}}, zoneColor);
}
