#pragma once

#include <vector>

#include "model/Reports.h"
#include "ui/RowNode.h"

struct BarGraphItem {
    double value = 0;
    std::string unit;  ///< The first bar's is the chart's.
    std::string label;
    Color color;
};

/// A bar chart with each value above its bar and each label below. The bars compare with each other, not with zero.
class BarGraphReportNode : public RowNode {
public:
    /// Adds a chart along the lower edge of a block.
    static BarGraphReportNode* addTo(Node* block, float height);
    /// A bar for the total of each row; the last one is green.
    static std::vector<BarGraphItem> barsOf(const std::vector<ReportItem>& rows);

    void initContentView() override;
    /// Plain bars. With `money` the values have two decimals.
    void setBarGraphList(const std::vector<BarGraphItem>& items, bool money);
    /// Bars of a tinted picture, and no rule above the chart.
    void setBarGraphList(const std::vector<BarGraphItem>& items, const std::string& picture, bool money);

private:
    /// Makes the bar of an item, this high and standing on that point.
    using AddBar = std::function<Node*(Color color, float height, Vec2 foot)>;

    void addBars(const std::vector<BarGraphItem>& items, bool money, const AddBar& addBar);
    void showUnit(const std::string& unit);

    Node* topRule_ = nullptr;
    Label* unitCaption_ = nullptr;
    Label* unit_ = nullptr;
};
