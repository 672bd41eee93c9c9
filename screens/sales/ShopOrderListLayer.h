#pragma once

#include "model/Courses.h"
#include "screens/sales/ReportLayer.h"

/// The orders that the shop, or one of its staff, sold in a period.
class ShopOrderListLayer : public ReportLayer {
public:
    static const LayerPop number;
    static constexpr int wholeShop = 0;
    static ShopOrderListLayer* create() { return engine::create<ShopOrderListLayer>(); }

    bool init() override;
    void setDataMapItem(const ShopReportItem& period, int periodOffset, int staffId);
    /// For the staff member whose link in the table has that tag.
    void setDataMapItem(const ReportTable& staffTable, const ShopReportItem& period, int periodOffset, int linkTag);
    void requestList(bool pulled = false) override;

private:
    void fillList(RefreshListView& list) override;

    int staffId_ = wholeShop;
    std::vector<StudentClassItem> orderItems_;
    std::optional<double> orderTotal_;
};
