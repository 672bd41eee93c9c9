#pragma once

#include "model/Products.h"
#include "model/Reports.h"
#include "ui/ListLayer.h"

/// A shop manager's home tab: shortcuts, the latest orders, and the sales and lessons of the last months.
class ShopLayer : public ListLayer {
public:
    static ShopLayer* create() { return engine::create<ShopLayer>(); }

    bool init() override;
    void requestAction() override;
    void refreshData() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    enum Tab { salesTab = 1, lessonsTab = 2 };

    void addTopButton();
    void addTipButton();
    void addMsgButton();

    void requestOrder();
    void showOrders(const std::vector<OrderItem>& orders);
    void fillList(RefreshListView& list) override;

    std::vector<RefPtr<Widget>> head_;  ///< The list's items above the report.
    StyledText* firstTip_ = nullptr;
    StyledText* secondTip_ = nullptr;
    int tab_ = salesTab;
    MainReportItem incomeReport_;
    MainReportItem lessonReport_;
};
