#pragma once

#include "model/Reports.h"
#include "ui/RowNode.h"

/// The card of the manager's home tab: a report's title and total over its bar chart. It is filled once.
class ShopSaleReportNode : public RowNode {
public:
    void initContentView() override {}
    void setMainReportItem(const MainReportItem& report, bool money);
};
