/*
 * Turns a series of body records into a line, a filled band under it, and marks at its ends.
 * `plot` scales the values to the height of the chart, reverses the records so that time runs from
 * left to right, and hands the points to `drawLine` and `mark`. Every call starts again from an
 * empty chart.
 */
#include "screens/members/BodyChart.h"

#include <algorithm>

#include "ui/Widgets.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float bandBottom = 80;
constexpr float chartTop = 268;
constexpr float singleY = 200;
constexpr float flatY = 160;
constexpr float dateY = 70;
constexpr Color bandColor{221, 241, 233, 200};

}  // namespace

BodyChart* BodyChart::create(float width) {
    auto* chart = engine::make<BodyChart>();
    chart->setSize({width, chartTop});
    return chart;
}

void BodyChart::plot(const std::vector<BodyDataItem>& records, float BodyDataItem::*measure) {
    clear();
    // The marks are child nodes and not part of the drawing, so they have to be removed
    // separately.
    removeAllChildren();
    if (records.empty()) return;

    const auto [lowest, highest] = std::ranges::minmax_element(records, {}, measure);
    const double low = (*lowest).*measure;
    const double range = (*highest).*measure - low;
    const auto heightOf = [&](const BodyDataItem& record) -> double {
        if (records.size() == 1) return singleY;
        // The lowest value lands on 80 and the highest on 268, so of 60, 65 and 70 the middle one
        // gets 80 + 5 / 10 * 188 = 174. Equal values would divide by zero, hence the fixed height.
        return range > 0 ? bandBottom + (record.*measure - low) / range * (chartTop - bandBottom) : flatY;
    };

    // The line runs on level to both edges.
    const double step = width() / static_cast<double>(records.size() + 1);
    std::vector<Vec2> points{{0, heightOf(records.back())}};
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        // The number of points so far serves as the column. With three records and a width of 400
        // the step is 100, and the records stand at 100, 200 and 300.
        points.emplace_back(step * static_cast<double>(points.size()), heightOf(*record));
    }
    points.emplace_back(width(), points.back().y);
    drawLine(points);

    if (records.size() > 1) mark(points[1], records.back().*measure, records.back().measure_date);
    // Index 0 is the left edge, so the newest of n records is point n. A single record is both
    // first and last and is marked only here.
    mark(points[records.size()], records.front().*measure, records.front().measure_date);
}

void BodyChart::drawLine(const std::vector<Vec2>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = points[i - 1];
        const Vec2 to = points[i];
        fillPolygon({{from.x, bandBottom}, from, to, {to.x, bandBottom}}, bandColor);
    }
    drawSpline(points, 1, static_cast<int>(points.size()), color::green, 3);
}

void BodyChart::mark(Vec2 point, float value, const std::string& date) {
    auto* circle = ui::addImage(this, "freen_circle.png", anchor::middle, point);
    // The value is a child of the circle and is placed in its coordinates, while the date belongs
    // to the chart and keeps one height.
    ui::addLabel(circle, format("%0.1f", value), style::body, anchor::middleBottom,
                 circle->size().at(anchor::middleTop));
    ui::addLabel(this, date, {font::regular, 18, color::text}, anchor::middleTop, {point.x, dateY});
}
