#include "ui/cells/ShopSaleReportNode.h"

#include "ui/cells/BarGraphReportNode.h"

void ShopSaleReportNode::setMainReportItem(const MainReportItem& report, bool money) {
    BarGraphReportNode::addTo(this, 462)->setBarGraphList(BarGraphReportNode::barsOf(report.rows), "barimg.png", money);

    const Node* title =
        ui::addLabel(this, report.title, {font::semibold, 28, color::text}, anchor::topLeft, {26, height() - 46});
    const Node* unit = ui::addLabel(this, report.unit, {font::regular, 24, color::secondary}, anchor::middleRight,
                                    {width() - 26, title->frame().center().y});
    ui::addLabel(this, report.total, {font::semibold, 36, color::text}, anchor::middleRight,
                 {unit->frame().x - 8, unit->y() + 3});
}
