#pragma once

#include "app/LayerMgr.h"
#include "app/model/Courses.h"

/// Makes the course the one to be taught: hands its students and its id to `LogicMgr`. False while a class is live, and
/// for a course without students.
bool selectCourseToStart(const StudentClassItem& course);

/// Opens a start popup on the course, unless it cannot be started: `startCourse<StartCoursePop>(course)`.
template <class StartPop>
void startCourse(const StudentClassItem& course) {
    if (!selectCourseToStart(course)) return;
    if (auto* pop = layers().open<StartPop>()) pop->setClassItem(course);
}
