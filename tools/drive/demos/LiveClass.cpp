// A class from its start to its report. A variant names one of the demo studio's classes.

#include "app/CourseActions.h"
#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "model/Rows.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/ClassStudentListPop.h"
#include "screens/courses/ClassingListPop.h"
#include "screens/courses/ClassingPop.h"
#include "screens/courses/StartClassPop.h"
#include "screens/courses/StartCoursePop.h"
#include "tools/drive/Demo.h"
#include "ui/cells/ModuleCellCollectionNode.h"
#include "ui/cells/ModuleCellSearchNode.h"
#include "ui/cells/TimeDetailNode.h"

namespace demo {
namespace {

// Opens the screens of a class from its start to its report, each with a suitable class. The
// values below are course ids: fetchCourse compares them with course_id in the fetched list, and
// openWhileTeaching stores one in logic() as the current course. The start, report and student
// rows pass on a fetched class, while the teaching screens find only the id in shared state. The
// two sheets build cells from fixed values and need no class.
enum Course { withStrap = 1, unplanned = 2, withoutStrap = 4, group = 5, groupWithStrap = 7, finished = 12 };

StudentClassItem fetchCourse(Course id) {
    const json::Document list =
        fetch(&ZR::get_coach_course_list, logic().getUserID(), CourseFilter_all, 1, 1, 0, 100, 0);
    const auto courses = readRows(list["rows"], readCourse, CourseTimes::booked);
    const auto found = std::ranges::find(courses, id, &StudentClassItem::course_id);
    // An id that is not in the list gives a default StudentClassItem, and the callers do not test
    // for it. The result is a copy, because courses ends with this function.
    return found == courses.end() ? StudentClassItem() : *found;
}

template <class StartPop, Course id>
void openStart() {
    // The popup is chosen by its number and opened through startCourse, not through show as on the
    // other screens.
    startCourse(StartPop::number, fetchCourse(id));
}

template <class Screen>
void openWhileTeaching() {
    // Nothing is handed to the screen itself, so the course id has to be in logic() before show
    // creates it.
    logic().setCourseID(withoutStrap);
    show<Screen>();
}

void openReport() {
    StudentClassItem course = fetchCourse(finished);
    // Overwrites the status in the local copy, so the report opens as finished whatever status the
    // list gave.
    course.course_status = CourseStatus_finished;
    show<ClassDetailPop>().setClassItem(course, false);
}

void openStudents() {
    const StudentClassItem course = fetchCourse(group);
    show<ClassStudentListPop>().setStudentV(course.course_student_list);
}

void fillModuleCells(Sheet& page) {
    page.setColor(color::bar);
    auto* grid = ModuleCellCollectionNode::create();
    grid->setTitleText("常用功能");
    grid->setModuleCellInfo({{ModuleId_workbench, ModuleType_tappable, "工作台", "check", ""},
                             {ModuleId_students, ModuleType_tappable, "学员", "Oval", ""},
                             {ModuleId_classes, ModuleType_tappable, "课程", "check", ""},
                             {ModuleId_me, ModuleType_tappable, "我的", "Oval", ""},
                             {ModuleId_shopReports, ModuleType_none, "报表", "check", ""}});
    page.add(grid);

    // add returns the node it was given, which lets the cell be placed first and filled
    // afterwards.
    auto* counted = page.add(ModuleCellNode::create());
    counted->setIconUrl("Oval");
    counted->setNewValue(128);
    page.add(ModuleCellSearchNode::create())->setTitleText({{"学员", 1}, {"管理", 0}});
}

const Area liveClass{
    {DEMO_SCREEN(ClassDetailPop), "", openReport},
    {DEMO_SCREEN(ClassStudentListPop), "", openStudents},
    {DEMO_SCREEN(ClassingListPop), "", openWhileTeaching<ClassingListPop>},
    {DEMO_SCREEN(ClassingPop), "", openWhileTeaching<ClassingPop>},
    {DEMO_SCREEN(DeviceLayer)},
    {DEMO_SCREEN(StartClassPop), "", openStart<StartClassPop, group>},
    {DEMO_SCREEN(StartClassPop), "strap", openStart<StartClassPop, groupWithStrap>},
    {DEMO_SCREEN(StartCoursePop), "", openStart<StartCoursePop, withStrap>},
    {DEMO_SCREEN(StartCoursePop), "unplanned", openStart<StartCoursePop, unplanned>},
    sheet("ModuleCells", fillModuleCells),
    sheet("TimeDetailNode", [](Sheet& page) { page.add(TimeDetailNode::create())->setTimePercent(45, 1830, 605); }),
};

}  // namespace
}  // namespace demo
