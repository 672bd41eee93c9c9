/*
 * Adds the chart and then the heading directly from the report; a second call would add another
 * set on top of the first.
 */
#include "ui/cells/ShopSaleReportNode.h"

#include "ui/cells/BarGraphReportNode.h"

void ShopSaleReportNode::setMainReportItem(const MainReportItem& report, bool money) {
    BarGraphReportNode::addTo(this, 462)->setBarGraphList(BarGraphReportNode::barsOf(report.rows), "barimg.png", money);

    const Node* title = ui::addLabel(this, report.title, style::bodyStrong, anchor::topLeft, {26, height() - 46});
    // Each text is placed from the frame of the one before, so the order matters.
    const Node* unit = ui::addLabel(this, report.unit, style::smallSecondary, anchor::middleRight,
                                    {width() - 26, title->frame().center().y});
    ui::addLabel(this, report.total, style::titleStrong, anchor::middleRight, {unit->frame().x - 8, unit->y() + 3});
}
