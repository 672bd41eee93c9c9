/*
 * Shows a course's people, figures and movement names in one list. `init` builds the summary
 * before the first `reloadList`, because `fillList` puts it on top. `setClassItem` needs that
 * summary too: it fills in the people at once, and the figures and movements when the course info
 * reply arrives.
 */
#include "screens/courses/StartClassDetailPop.h"

#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "screens/courses/ClassStudentListPop.h"

bool StartClassDetailPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::startCourse));
    loadPop();
    summary_ = CourseSummaryNode::create({.height = 620, .coachRowBottom = 440, .coachRowHeight = 120, .avatarY = 80},
                                         touchHandler());
    addList(contentFrame());
    reloadList();
    return true;
}

void StartClassDetailPop::setClassItem(const StudentClassItem& course) {
    students_ = course.course_student_list;
    logic().taughtClass().prepare(course);
    summary_->showPeople(course);

    const auto onLoaded = [this](json::View data) {
        summary_->showFigures(data);
        movements_ = readRows(data["movement_list"], readPlanMovement);
        reloadList();
    };
    api().get_course_info(course.course_id, 1, 1, 0, onSuccess(onLoaded), this, true);
}

void StartClassDetailPop::fillList(RefreshListView& list) {
    // The same node goes back in at each reload; `summary_` holds its own reference to it.
    list.pushBackCustomItem(summary_.get());
    // Added from last to first: a reply with A, B, C is listed as C, B, A.
    for (auto movement = movements_.rbegin(); movement != movements_.rend(); ++movement) {
        list.pushBackCustomItem(rows::movementName(*movement));
    }
}

void StartClassDetailPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) return close();
    if (name != "student") return;
    if (auto* pop = layers().open<ClassStudentListPop>()) pop->setStudentV(students_);
}
