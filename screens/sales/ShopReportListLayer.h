#pragma once

#include "model/Reports.h"
#include "ui/ListLayer.h"

/// The way into the shop's reports: today, this week and this month with their figures. It has no bar of its own.
class ShopReportListLayer : public ListLayer {
public:
    enum Index { lessonIndex = 0, incomeIndex = 1 };

    static const LayerPop number;
    static ShopReportListLayer* create() { return engine::create<ShopReportListLayer>(); }

    bool init() override;
    void viewWillAppear() override { requestAction(); }
    void requestAction() override { selectedButton(getSelectListViewId()); }
    void refreshData() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    /// Takes an `Index`. No control leads to the lessons yet.
    void selectedButton(int index);

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    std::vector<ShopReportItem>& periodsOf(int index) { return index == incomeIndex ? incomePeriods_ : coursePeriods_; }

    std::vector<ShopReportItem> incomePeriods_;
    std::vector<ShopReportItem> coursePeriods_;
};
