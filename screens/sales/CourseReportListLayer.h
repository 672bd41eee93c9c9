/*
 * Declares the pop that shows the lesson table and opens one person's lessons from a link in it.
 */
#pragma once

#include "screens/sales/ReportLayer.h"

/// The shop's lessons in one period, by staff member.
class CourseReportListLayer : public ReportLayer {
public:
    static const LayerPop number;
    static CourseReportListLayer* create() { return engine::create<CourseReportListLayer>(); }

    bool init() override;
    void setShopReportItem(const ShopReportItem& period);
    void requestList(bool pulled = false) override;

private:
    void fillList(RefreshListView& list) override;
    // The tag is looked up in the held report, so before a reply nothing opens.
    void openStaff(int linkTag) override { openLessonsOf(lessons_, linkTag); }

    std::optional<Report> lessons_;
};
