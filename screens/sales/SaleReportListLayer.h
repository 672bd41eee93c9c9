/*
 * Declares a report page with two tabs whose results are kept apart, so that each list can be
 * filled from its own one.
 */
#pragma once

#include "screens/sales/ReportLayer.h"

/// The shop's sales and lessons in one period, by staff member.
class SaleReportListLayer : public ReportLayer {
public:
    static const LayerPop number;
    static SaleReportListLayer* create() { return engine::create<SaleReportListLayer>(); }

    bool init() override;
    void setShopReportItem(const ShopReportItem& period);
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    // The values serve as list ids and as tab tags alike, so selectedButton can pass a tapped tag
    // straight to selectListView.
    enum Tab { salesTab = 1, lessonsTab = 2 };

    void addTabs();
    void selectedButton(int tab);
    void fillList(RefreshListView& list) override;
    void addSalesReport(RefreshListView& list);
    void openStaff(int linkTag) override;
    void openShopOrders();

    std::optional<Report> sales_;
    std::optional<Report> lessons_;
    bool hasSeenSales_ = false;
};
