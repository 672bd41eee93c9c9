/*
 * Requests the lessons of the whole staff for one period and lists them as two sums over a table.
 */
#include "screens/sales/CourseReportListLayer.h"

#include "screens/Screen.h"

bool CourseReportListLayer::init() {
    if (!ReportLayer::init()) return false;
    addReportPage(tr(Text::lessonReport), 20);
    return true;
}

void CourseReportListLayer::setShopReportItem(const ShopReportItem& period) {
    startAt(period);
    reloadList();
}

void CourseReportListLayer::requestList(bool) {
    const auto read = [](json::View data) { return ReportTable::lessonsByStaff(data, ReportTable::Figures::plain); };
    // The callback writes into lessons_ itself, so the table on display stays until a reply
    // succeeds.
    api().get_shop_staff_course_by_date(period_.date_type, periodOffset_, storeIn(lessons_, read), this, true);
}

void CourseReportListLayer::fillList(RefreshListView& list) {
    list.pushBackCustomItem(periodSelector());
    addLessonReport(list, lessons_);
}
