/*
 * Lists the finished classes of one member, a page at a time. setStudentId() starts the first
 * request, each reply is appended to classItems_ and redraws the list, and a tapped row opens its
 * class report. Course ids link the rows on screen to the stored items.
 */
#include "screens/members/StudentClassHistoryPop.h"

#include "model/LatestOfEach.h"
#include "screens/Screen.h"
#include "screens/courses/ClassDetailPop.h"
#include "ui/cells/CourseListItemNode.h"

namespace {

/// In this list a row speaks of the one member directly.
bool readAttendedClass(json::View row, StudentClassItem& course, int studentId) {
    if (!readCourse(row, course, CourseTimes::heldIfFinished)) return false;
    StudentItem attendee;
    readParticipant(row, attendee);
    // Set after readParticipant(), so the id of the requested member is the one that stays.
    attendee.student_id = studentId;
    course.course_student_list = {attendee};
    return true;
}

}  // namespace

bool StudentClassHistoryPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::classHistory));
    loadPop();
    addList(contentFrame(), Pull::bottom);
    return true;
}

void StudentClassHistoryPop::setStudentId(int id) {
    studentId_ = id;
    requestList();
}

void StudentClassHistoryPop::requestList(bool pulled) {
    const auto onPage = [this](json::View data) {
        std::ranges::move(readRows(data["rows"], readAttendedClass, studentId_), std::back_inserter(classItems_));
        reloadList();
    };
    // With 20 items held, a pull asks for the rows from offset 20 on; any other request starts at
    // 0.
    const int offset = pulled ? static_cast<int>(classItems_.size()) : 0;
    api().get_student_course_list(studentId_, 0, CourseFilter_finished, 0, 0, pageSize, offset, onSuccess(onPage), this,
                                  true);
}

void StudentClassHistoryPop::fillList(RefreshListView& list) {
    setNoDataTipsVisible(classItems_.empty());
    // Stored items may repeat a course_id, so the list is reduced to one row for each.
    for (const StudentClassItem& course : latestOfEach(classItems_, &StudentClassItem::course_id)) {
        auto* cell = RowNode::create<CourseListItemNode>("class_item_bg.png", {width(), 146});
        cell->setClassItem(course);
        list.pushBackCustomItem(ui::listRow(cell, course.course_id));
    }
}

void StudentClassHistoryPop::onRowSelected(RefreshListView& list) {
    const auto course = std::ranges::find(classItems_, list.selectedTag(), &StudentClassItem::course_id);
    // The row's tag is the course_id given in fillList(); no selected cell or no matching item
    // means there is nothing to open.
    if (!list.selectedCell() || course == classItems_.end()) return;
    if (auto* report = layers().open<ClassDetailPop>()) report->setClassItem(*course, false);
}

void StudentClassHistoryPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
