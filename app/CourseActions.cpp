/*
 * Reads course lists and opens the screen that fits a course. openNextStep picks the screen, and
 * each of its paths ends in openCourse, directly or through startCourse.
 */
#include "app/CourseActions.h"

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/ScreenHost.h"
#include "app/ScreenRoles.h"
#include "model/Rows.h"

std::vector<StudentClassItem> readCourseList(json::View data, CourseTimes times) {
    std::vector<StudentClassItem> courses = readRows(data["rows"], readCourse, times);
    for (StudentClassItem& course : courses) {
        if (!course.course_student_list.empty()) logic().sortUserList(course.course_student_list);
    }
    return courses;
}

bool openCourse(LayerPop screen, const StudentClassItem& course) {
    auto* pop = dynamic_cast<CourseRole*>(screenHost().showLayerWithIndex(screen, true));
    // The cast gives null both for a missing layer and for one that is not a CourseRole, so either
    // returns false.
    if (pop) pop->setClassItem(course);
    return pop != nullptr;
}

bool startCourse(LayerPop startPop, const StudentClassItem& course) {
    // Tested first, so that prepare is not called while a class runs.
    if (logic().getRunningType() != RunningType_none) return false;
    if (!logic().taughtClass().prepare(course)) return false;
    return openCourse(startPop, course);
}

bool openNextStep(const StudentClassItem& course) {
    // Status comes before the plan: a finished course with 5 movements opens the report, not the
    // start popup.
    if (course.course_status == CourseStatus_finished) return openCourse(LayerPop_ClassDetailPop, course);
    if (course.course_movement_number > 0) return startCourse(LayerPop_StartCoursePop, course);
    return openCourse(LayerPop_EditCoursePop, course);
}

bool openGroupBooking() {
    auto* picker = dynamic_cast<BookingRole*>(screenHost().showLayerWithIndex(LayerPop_SelectProductLayer, true));
    if (picker) picker->setType(BookingRole::newCourse);
    return picker != nullptr;
}
