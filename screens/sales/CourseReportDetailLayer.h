#pragma once

#include "screens/sales/ReportLayer.h"

/// One staff member's lessons in a period, by package. The arrows go round the staff of the report that opened it.
class CourseReportDetailLayer : public ReportLayer {
public:
    static const LayerPop number;
    static CourseReportDetailLayer* create() { return engine::create<CourseReportDetailLayer>(); }

    bool init() override;
    /// Starts with the staff member whose link in the table has that tag.
    void setDataMapItem(const ReportTable& staffTable, const ShopReportItem& period, int periodOffset, int linkTag);
    void requestList(bool pulled = false) override;

private:
    void step(int direction) override;
    void showName(int staffId);
    void fillList(RefreshListView& list) override;

    std::vector<ReportTable::Staff> staff_;
    int staffId_ = 0;
    std::optional<Report> lessons_;
};
