/*
 * Checks that no class is running and that the course has students before its id is stored.
 */
#include "screens/courses/StartCourse.h"

#include "app/LogicMgr.h"

bool selectCourseToStart(const StudentClassItem& course) {
    if (logic().getRunningType() != RunningType_none) return false;
    logic().classStudents = course.course_student_list;
    if (course.course_student_list.empty()) return false;
    logic().setCourseID(course.course_id);
    return true;
}
