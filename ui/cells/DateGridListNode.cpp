/*
 * Shows a week as a grid with at most one block for an hour of a day. requestList asks for the
 * week at the current offset, and parseCourseList stores the reply, announces the week's dates and
 * rebuilds the grid. While blocks are added, the classes are grouped by the hour in which they
 * begin, counted by state, and drawn as one button. A tap on it opens the single class directly or
 * a list of several.
 */
#include "ui/cells/DateGridListNode.h"

#include <tuple>

#include "api/ZR.h"
#include "app/CourseActions.h"
#include "app/LayerPop.h"
#include "app/Notifications.h"
#include "app/ScreenRoles.h"
#include "ui/BaseLayer.h"
#include "ui/LayerMgr.h"

using namespace calendar;

namespace {

bool openHourList(const std::vector<StudentClassItem>& classes, CourseStatus tab) {
    // The layer is reached through the role it plays; if it does not have that role, nothing is
    // handed over and the result is false.
    auto* list = dynamic_cast<HourListRole*>(layers().showLayerWithIndex(LayerPop_ShopGridDateCoursrListLayer, true));
    if (list) list->setCoachId(classes, tab);
    return list != nullptr;
}

bool openHour(const std::vector<StudentClassItem>& classes, bool finished) {
    // Needs at least one class, which the grouping by hour guarantees. `finished` tells that some
    // class of the hour is finished; for a single class that is its own state.
    if (classes.size() > 1) return openHourList(classes, finished ? CourseStatus_finished : CourseStatus_booked);
    const StudentClassItem& course = classes.front();
    if (finished) return openCourse(LayerPop_ClassDetailPop, course);
    // A class with movements can start, and one without goes to the editor first.
    return course.course_movement_number > 0 ? startCourse(LayerPop_StartClassPop, course)
                                             : openCourse(LayerPop_EditClassPop, course);
}

}  // namespace

bool DateGridListNode::init() {
    if (!WeekPageNode::init()) return false;
    // The node takes the size of its grid, as its holder does the scrolling.
    setSize(addChild(makeGrid(0))->size());
    return true;
}

void DateGridListNode::requestList() {
    ZR::getInstance()->get_course_list(coachId_, CourseFilter_all, 0, 0, 1, 0, 0, 0,
                                       onSuccess([this](json::View data) { parseCourseList(data); }), this, true,
                                       CoursePeriod_week, weekOffset_);
}

void DateGridListNode::parseCourseList(json::View data) {
    // The week must be stored first, because weekText reads it.
    storeWeek(data, CourseTimes::heldIfFinished);
    engine::post(notice::updateGridDateListTime, weekText());
    rebuild();
    engine::post(notice::updateClassState);
}

std::string DateGridListNode::weekText() const {
    // Ten numbers parted by bars: year, month and day of the week's begin, of its end and of
    // today, then the week's number without a closing bar. Receivers that split the text depend on
    // this order.
    std::string text;
    for (const DateTime& day : {week().begin, week().end, week().today})
        text += format("%d|%d|%d|", day.year, day.month, day.day);
    return text + std::to_string(week().number);
}

void DateGridListNode::addBlocks(int column, std::span<const StudentClassItem> classes) {
    std::map<int, std::vector<StudentClassItem>> byHour;
    // Grouped by begin alone: 545 and 590 both fall into hour 9, however long the classes last.
    for (const StudentClassItem& course : classes) byHour[course.begin_minute / 60].push_back(course);
    for (const auto& [hour, together] : byHour) {
        // Classes that begin outside the hours of the grid get no block and are not counted.
        if (hour >= firstHour && hour < firstHour + hourCount) addHourBlock(column, hour, together);
    }
}

void DateGridListNode::addHourBlock(int column, int hour, const std::vector<StudentClassItem>& classes) {
    int finished = 0, prepared = 0, unplanned = 0;
    for (const StudentClassItem& course : classes) {
        if (course.course_status == CourseStatus_finished) ++finished;
        // A booked class counts while its begin is still ahead; one whose begin has passed without
        // being finished is left out.
        if (course.course_status == CourseStatus_booked && liesAhead(course))
            ++(course.course_movement_number > 0 ? prepared : unplanned);
    }
    const int booked = prepared > 0 ? prepared : unplanned;
    // An hour in which nothing counts gets no block.
    if (finished + booked == 0) return;

    // A finished class decides the look before a prepared one. An hour with unplanned classes
    // alone has its own name but the tint of the prepared look.
    const BlockLook look = finished > 0   ? finishedLook
                           : prepared > 0 ? preparedLook
                                          : BlockLook{unplannedLook.name, preparedLook.tint};
    // The capture copies the classes, as the map they come from is gone by the time of a tap.
    Button* block =
        addBlock(column, hourY(hour), cellSize().height, look, [=] { return openHour(classes, finished > 0); });
    if (finished == 0) {
        bookedCount_ += booked;
        return addBlockText(block, format("已预约:%d节", booked), VAlign::top);
    }
    finishedCount_ += finished;
    addBlockText(block, format("已完成:%d节", finished), VAlign::top);
    // Next to finished classes, those still ahead are told by a flag in the corner instead of a
    // text.
    if (booked == 0) return;
    const char* flag = prepared > 0 ? "course_flag_red.png" : "course_flag_green.png";
    ui::addImage(block, flag, anchor::bottomRight, {block->width(), 0})->setName("flag");
}

bool DateGridListNode::liesAhead(const StudentClassItem& course) const {
    const DateTime& now = week().today;
    // Tuples compare from the year down to the minute, so a class that begins in the current
    // minute no longer lies ahead.
    return std::tuple(course.year, course.month, course.day, course.begin_minute) >
           std::tuple(now.year, now.month, now.day, now.minuteOfDay());
}

bool DateGridListNode::book(const std::string&, int) {
    // The date and hour of the tapped cell are not passed on to the group booking.
    return openGroupBooking();
}
