#pragma once

// What every list, card and calendar of courses does with them.

#include <vector>

#include "app/ScreenNumber.h"
#include "model/Courses.h"

/// The courses of a list reply, each with its students in the order of their names.
std::vector<StudentClassItem> readCourseList(json::View data, CourseTimes times);

/// Opens an editor or the report on the course; says whether it opened.
bool openCourse(LayerPop screen, const StudentClassItem& course);

/// Makes the course the one to be taught and opens a start popup on it. False while a class is live, and for a course
/// without students.
bool startCourse(LayerPop startPop, const StudentClassItem& course);

/// The report of a finished course, the start popup of one with a plan, and else the editor.
bool openNextStep(const StudentClassItem& course);

/// Opens the choice of a group's package for `LogicMgr::editClassItem`, which has its time.
bool openGroupBooking();
