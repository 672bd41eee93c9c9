#pragma once

#include "model/Reports.h"
#include "ui/ListLayer.h"

/// The frame of an income report for one period. It has neither content nor a screen number.
class ShopIncomeReportListPop : public ListLayer {
public:
    static ShopIncomeReportListPop* create() { return engine::create<ShopIncomeReportListPop>(); }

    bool init() override;
    void setShopReportItem(const ShopReportItem& period) { period_ = period; }
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView&) override {}

    ShopReportItem period_;
};
