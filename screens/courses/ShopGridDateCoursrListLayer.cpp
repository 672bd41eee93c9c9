/*
 * Shows the courses it is handed in two tabs, booked and finished. `setCoachId` sorts them by
 * status into `courses_` before it adds the tabs, `addRows` turns the courses of one tab into
 * cards, and `onCourseSelected` picks the popup by status: a booked course opens for editing, a
 * finished one for reading.
 */
#include "screens/courses/ShopGridDateCoursrListLayer.h"

#include "app/CourseActions.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/EditClassPop.h"
#include "ui/VisibleRect.h"
#include "ui/cells/ClassItemLeftSideNode.h"

bool ShopGridDateCoursrListLayer::init() {
    enableListener(true);
    if (!CourseTabsLayer::init()) return false;
    // Up to the navigation bar, as there is no tab bar to leave room for.
    setSize({width(), VisibleRect::height() - getDeltaHeight()});
    return true;
}

void ShopGridDateCoursrListLayer::setCoachId(const std::vector<StudentClassItem>& courses, int tab) {
    for (const StudentClassItem& course : courses) {
        // A course without students is left out of both tabs.
        if (!course.course_student_list.empty()) courses_[course.course_status].push_back(course);
    }
    // A `tab` other than booked selects the finished courses.
    addTabs({{CourseStatus_booked, "预约课程"}, {CourseStatus_finished, "完成课程"}},
            tab == CourseStatus_booked ? CourseStatus_booked : CourseStatus_finished, Pull::none);
}

void ShopGridDateCoursrListLayer::addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) {
    for (const StudentClassItem& course : courses) {
        auto* card = RowNode::create<ClassItemLeftSideNode>("class_item_bg.png");
        // Cards in the booked tab get a fixed height of 112; finished ones keep the size they were
        // created with.
        card->setViewContentSize(list.tag() == CourseStatus_booked ? Size(width(), 112) : card->size());
        card->setClassItem(course);
        card->setRightIconVisible();
        list.pushBackCustomItem(ui::listRow(card, course.course_id));
    }
}

void ShopGridDateCoursrListLayer::onCourseSelected(int status, const StudentClassItem& course) {
    openCourse(status == CourseStatus_booked ? EditClassPop::number : ClassDetailPop::number, course);
}

void ShopGridDateCoursrListLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) return close();
    CourseTabsLayer::touchEvent(sender, phase);
}
