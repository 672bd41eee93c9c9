/*
 * Shows the lessons of one staff member by package for a period handed over from a staff table,
 * and steps through that table's staff.
 */
#include "screens/sales/CourseReportDetailLayer.h"

#include <algorithm>

#include "screens/Screen.h"

bool CourseReportDetailLayer::init() {
    if (!ReportLayer::init()) return false;
    addReportPage(tr(Text::lessonReportDetail), 26);
    return true;
}

void CourseReportDetailLayer::setDataMapItem(const ReportTable& staffTable, const ShopReportItem& period,
                                             int periodOffset, int linkTag) {
    period_ = period;
    periodOffset_ = periodOffset;
    staff_ = staffTable.staff();
    staffId_ = staffTable.staffAt(linkTag);
    showName(staffId_);
    reloadList();
}

void CourseReportDetailLayer::requestList(bool) {
    // The id is captured so that the title names the person this reply belongs to, even if
    // staffId_ has moved on.
    const auto onLessons = [this, staffId = staffId_](json::View data) {
        lessons_ = Report{ReportTable::lessonsByPackage(data)};
        showName(staffId);
        reloadList();
    };
    api().get_shop_product_course_by_date(staffId_, period_.date_type, periodOffset_, onSuccess(onLessons), this, true);
}

void CourseReportDetailLayer::step(int direction) {
    if (staff_.empty()) return;
    const auto count = std::ssize(staff_);
    auto row = std::ranges::find(staff_, staffId_, &ReportTable::Staff::id) - staff_.begin();
    // From nobody, the arrows lead to the first and the last.
    if (row == count && direction > 0) row = -1;
    // Wraps at both ends: with 4 people, back from row 0 gives (0 - 1 + 4) % 4 = 3. From nobody,
    // back gives (4 - 1 + 4) % 4 = 3, the last.
    staffId_ = staff_[(row + direction + count) % count].id;
}

void CourseReportDetailLayer::showName(int staffId) {
    const auto row = std::ranges::find(staff_, staffId, &ReportTable::Staff::id);
    // An id that isn't in the table leaves the title empty.
    periodSelector()->setTitle(row == staff_.end() ? "" : row->name);
}

void CourseReportDetailLayer::fillList(RefreshListView& list) {
    list.pushBackCustomItem(periodSelector());
    addLessonReport(list, lessons_);
}
