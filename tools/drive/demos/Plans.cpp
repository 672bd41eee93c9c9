// The editors of courses and their plans, and the cells of classes and movements.

#include <ctime>
#include <iomanip>
#include <sstream>

#include "app/LayerPop.h"
#include "screens/Screen.h"
#include "screens/courses/AddCustomMovmentPop.h"
#include "screens/courses/AddNewClassPop.h"
#include "screens/courses/EditClassPop.h"
#include "screens/courses/EditCoursePop.h"
#include "screens/courses/EditCourseTimePop.h"
#include "screens/courses/ModifyClassPop.h"
#include "screens/courses/StartClassDetailPop.h"
#include "tools/drive/Demo.h"
#include "ui/cells/ClassEditItemNode.h"
#include "ui/cells/ClassItemLeftSideNode.h"
#include "ui/cells/ClassItemMiddleNode.h"
#include "ui/cells/DetailItemNode.h"
#include "ui/cells/DeviceItemNode.h"

namespace demo {
namespace {

// Opens the editors of classes and plans and shows their cells. courseWithId is the common source:
// it fetches the classes, rebuilds logic().dayClassMap and returns one class, which openOn passes
// to a screen. pendingCourse derives an unsaved class from it and also stores that in logic().
// Popups that pick movements need the catalogues in logic() before they open, which withCatalogues
// takes care of.
constexpr int oneToOneCourse = 1;
constexpr int groupCourse = 5;
constexpr int finishedCourse = 12;

/// Also fills the classes by day, as a calendar would have.
StudentClassItem courseWithId(int id) {
    // The callback and requester stand in the middle of this request's arguments, so a lambda puts
    // them in place for fetchWith.
    const json::Document reply = fetchWith([](const ApiCompletionCallback& callback, zr::ZRRef* requester) {
        api().get_course_list(0, CourseFilter_all, 0, 0, 1, 0, 0, 0, callback, requester, false, 0, 0);
    });
    StudentClassItem found;
    // Without this, a second call would add the same classes to their days again; openNewClass and
    // fillCells each call twice.
    logic().dayClassMap.clear();
    for (const StudentClassItem& course : readRows(reply["rows"], readCourse, CourseTimes::booked)) {
        logic().dayClassMap[course.dayKey()].push_back(course);
        // The loop goes on after a match, because the map needs every class. An unknown id returns
        // a default item.
        if (course.course_id == id) found = course;
    }
    return found;
}

/// What booking leaves behind for an editor: the same students, from 20:00 on.
StudentClassItem pendingCourse(int likeId, bool withEnd = true) {
    StudentClassItem course = courseWithId(likeId);
    // The copy must not keep the id of the class it was made from, or it would pass for that
    // class.
    course.course_id = 0;
    course.set_ocourse_bespeak_begin_time(course.dayKey() + " 20:00:00");
    // The end is one hour after the start, or blank when withEnd is false, as in the "new" row of
    // EditClassPop.
    course.set_ocourse_bespeak_end_time(withEnd ? course.dayKey() + " 21:00:00" : "");
    // Stores the class in logic() and returns a copy of it, so the shared state and the screen
    // start out with the same values.
    return logic().editClassItem = course;
}

template <class Screen>
void openOn(const StudentClassItem& course) {
    show<Screen>().setClassItem(course);
}

void openTimePopup() {
    const StudentClassItem course = courseWithId(oneToOneCourse);
    openOn<EditCoursePop>(course);
    // Comes between the two screens so that the course editor is dealt with before the time popup
    // opens above it.
    drive::settle();
    openOn<EditCourseTimePop>(course);
}

void loadCatalogues() {
    logic().loadSportsData(fetch(&ZR::get_all_movement_list).root());
}

std::function<void()> withCatalogues(LayerPop screen) {
    // Captures the number by value, since the function runs after withCatalogues has returned. The
    // catalogues are thus fetched when the row is opened, not when the table is built.
    return [screen] {
        loadCatalogues();
        layers().showLayerWithIndex(screen, true);
    };
}

void openNewClass() {
    const StudentClassItem last = courseWithId(finishedCourse);
    StudentClassItem course = courseWithId(groupCourse);
    // The finished class becomes the previous one of the group class, so the screen has a name,
    // times and a score to show for it.
    course.last_course_id = last.course_id;
    course.last_course_name = last.course_name;
    course.last_begin_time = last.course_bespeak_begin_time;
    course.last_end_time = last.course_bespeak_end_time;
    course.last_course_score = last.course_target_score;
    openOn<AddNewClassPop>(course);
}

/// The same clock a day earlier, of a time "%Y-%m-%d %H:%M:%S".
std::string dayBefore(const std::string& time) {
    std::tm fields{};
    std::istringstream(time) >> std::get_time(&fields, "%Y-%m-%d %H:%M:%S");
    // May give day 0, which mktime puts right: 1 March becomes day 0 of March and then the last
    // day of February.
    --fields.tm_mday;
    // A negative value lets mktime work out summer time for that day. The 0 from the
    // initialisation would claim standard time and could move the clock by an hour.
    fields.tm_isdst = -1;
    std::mktime(&fields);
    std::ostringstream text;
    text << std::put_time(&fields, "%Y-%m-%d %H:%M:%S");
    return text.str();
}

template <class Cell>
Cell* addCell(Sheet& page, float height = 112) {
    return page.add(RowNode::create<Cell>("class_item_bg.png", {page.width(), height}));
}

void fillCells(Sheet& page) {
    const StudentClassItem finished = courseWithId(finishedCourse);
    StudentClassItem group = courseWithId(groupCourse);
    // Moved to yesterday and never held, it has expired.
    group.set_ocourse_bespeak_begin_time(dayBefore(group.course_bespeak_begin_time));
    // Both times move by a day, so the class keeps its length.
    group.set_ocourse_bespeak_end_time(dayBefore(group.course_bespeak_end_time));
    addCell<ClassItemLeftSideNode>(page)->setClassItem(group);
    auto* card = addCell<ClassItemLeftSideNode>(page);
    card->setClassItem(finished);
    card->setRightIconVisible();
    addCell<ClassItemMiddleNode>(page)->setClassItem(finished);

    auto* row = addCell<ClassEditItemNode>(page, 140);
    row->setIndex(3);
    row->setTitle("杠铃深蹲");
    row->setType(UnitType_times);
    row->setRepeat("4");
    row->setValue("12");

    // One row with every figure and one with only a name, to show how the cell looks with blanks.
    addCell<DetailItemNode>(page)->setDetailItem("杠铃卧推", "10次", "20分", 4, "25.0千克", false);
    addCell<DetailItemNode>(page)->setDetailItem("腿部拉伸", "", "", 0, "", true);
    addCell<DeviceItemNode>(page)->setDeviceInfo("HR-0042", true);
    addCell<DeviceItemNode>(page)->setDeviceInfo("HR-0043", false);
}

const Area plans{
    {DEMO_SCREEN(AddNewClassPop), "", openNewClass},
    {DEMO_SCREEN(StartClassDetailPop), "", [] { openOn<StartClassDetailPop>(courseWithId(groupCourse)); }},
    {DEMO_SCREEN(EditClassPop), "", [] { openOn<EditClassPop>(courseWithId(oneToOneCourse)); }},
    {DEMO_SCREEN(EditClassPop), "new", [] { openOn<EditClassPop>(pendingCourse(groupCourse, false)); }},
    {DEMO_SCREEN(EditClassPop), "empty"},
    {DEMO_SCREEN(EditCoursePop), "", [] { openOn<EditCoursePop>(courseWithId(oneToOneCourse)); }},
    {DEMO_SCREEN(EditCoursePop), "new", [] { openOn<EditCoursePop>(pendingCourse(groupCourse)); }},
    {DEMO_SCREEN(EditCourseTimePop), "", openTimePopup},
    {DEMO_SCREEN(AddClassItemPop), "", withCatalogues(LayerPop_AddClassItemPop)},
    {DEMO_SCREEN(AddClassMultItemPop), "", withCatalogues(LayerPop_AddClassMultItemPop)},
    {DEMO_SCREEN(AddClassTrainItemPop), "", withCatalogues(LayerPop_AddClassTrainItemPop)},
    {DEMO_SCREEN(AddCustomMovmentPop), "", [] { show<AddCustomMovmentPop>().setTrainId(1); }},
    sheet("ClassCells", fillCells),
    sheet("ModifyClassPop",
          [](Sheet& page) {
              // The catalogues come first here too, as this popup is created directly and not
              // through withCatalogues.
              loadCatalogues();
              page.addChild(ModifyClassPop::create());
          }),
};

}  // namespace
}  // namespace demo
