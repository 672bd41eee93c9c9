#pragma once

#include "model/Reports.h"
#include "ui/RowNode.h"

/// One period of the shop's sales or lesson report.
class ShopReportListItemNode : public RowNode {
public:
    void initContentView() override;
    void setShopReportItem(const ShopReportItem& report);

private:
    Label* period_ = nullptr;
    Label* title_ = nullptr;
    Label* value_ = nullptr;
};
