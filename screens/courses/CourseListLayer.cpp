/*
 * Lists courses under three tabs and loads them a page at a time. Choosing a tab asks for the
 * first page and a pull for the next one; storePage keeps the reply in courses_ under its filter
 * and rebuilds that list. A tapped row opens the editor, the start screen or the details,
 * depending on its tab.
 */
#include "screens/courses/CourseListLayer.h"

#include "app/CourseActions.h"
#include "screens/Screen.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/EditCoursePop.h"
#include "screens/courses/StartCoursePop.h"
#include "ui/cells/CourseListItemNode.h"

namespace {

constexpr int pageSize = 20;

}  // namespace

bool CourseListLayer::init() {
    if (!CourseTabsLayer::init()) return false;
    addTabs(
        {{CourseFilter_booked, "预约课程"}, {CourseFilter_prepared, "已备课程"}, {CourseFilter_finished, "完成课程"}},
        CourseFilter_prepared, Pull::bottom);
    observe(notice::refreshClassList, [this] { refreshClassList(); });
    return true;
}

void CourseListLayer::requestAction() {
    // The rows may be those of another shop.
    for (const auto& [filter, courses] : std::exchange(courses_, {})) reloadList(filter);
    CourseTabsLayer::requestAction();
}

void CourseListLayer::refreshClassList() {
    // The finished list is left alone here and loads again when its tab is next selected.
    if (getSelectListViewId() != CourseFilter_finished) requestList();
}

void CourseListLayer::requestList(bool pulled) {
    // Read once and captured by value, so a reply that comes after a change of tab still lands in
    // the list it was asked for.
    const int filter = getSelectListViewId();
    // With 20 courses stored, a pull asks from offset 20 on; every other request starts again at
    // 0.
    const int offset = pulled ? static_cast<int>(courses_[filter].size()) : 0;
    api().get_course_list(coachId_, filter, 1, 0, 1, 0, pageSize, offset,
                          onSuccess([=, this](json::View data) { storePage(filter, data, pulled); }), this, true,
                          CoursePeriod_any, 0);
}

void CourseListLayer::storePage(int filter, json::View data, bool nextPage) {
    std::vector<StudentClassItem>& courses = courses_[filter];
    // A first page replaces the stored courses and later sends the list to its top, while a
    // further page is appended and leaves the scroll position alone.
    if (!nextPage) courses.clear();
    const CourseTimes times = filter == CourseFilter_finished ? CourseTimes::held : CourseTimes::booked;
    for (StudentClassItem& course : readCourseList(data, times)) {
        if (!course.course_bespeak_begin_time.empty()) courses.push_back(std::move(course));
    }
    reloadList(filter);
    if (!nextPage) list(filter)->jumpToTop();
}

void CourseListLayer::addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) {
    for (const StudentClassItem& course : courses) {
        // A course that is added between two pages pushes the last one of the first into the second.
        if (list.getItemWithTag(course.course_id)) continue;
        auto* cell = RowNode::create<CourseListItemNode>("class_item_bg.png", {width(), 146});
        cell->setClassItem(course);
        list.pushBackCustomItem(ui::listRow(cell, course.course_id));
    }
}

void CourseListLayer::onCourseSelected(int filter, const StudentClassItem& course) {
    if (filter == CourseFilter_booked) openCourse(EditCoursePop::number, course);
    if (filter == CourseFilter_prepared) startCourse(StartCoursePop::number, course);
    if (filter == CourseFilter_finished) openCourse(ClassDetailPop::number, course);
}
