/*
 * Carries the shared work of editing a course: taking it over, loading its plan, and saving,
 * deleting or leaving it. setClassItem keeps the course, puts its times and students where the
 * choosers edit them, and rebuilds the list. Edits come back as notices, which set modified_ and
 * rebuild the list again. Saving reads the seats, movements and times from the shared edit data
 * rather than from course_, and a successful reply brings the cached courses up to date before the
 * screen closes.
 */
#include "screens/courses/CourseEditorLayer.h"

#include "base/Numbers.h"
#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/AddClassTrainItemPop.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/ClassStudentListPop.h"
#include "screens/courses/PlanParts.h"
#include "ui/cells/PlanCardNode.h"

bool CourseEditorLayer::init() {
    if (!ListLayer::init()) return false;
    // Drops what an earlier edit may have left, before anything on this screen reads it.
    logic().editClassData.clearAllData();
    addTitleBar(tr(Text::editCourse));
    loadPop();
    observe(notice::updateClassItemList, [this] { markModified(); });
    observe(notice::deleteClassItemWithTag, [this](const Payload& tag) { deleteMovement(tag); });
    observe(notice::selectStudent, [this] {
        // Set by hand because setClassItem rebuilds the list itself; markModified would rebuild it
        // a second time.
        modified_ = true;
        setClassItem(logic().editClassItem);
    });
    return true;
}

bool CourseEditorLayer::hasStudents() const {
    // Judges by the first entry alone: a list that starts with a student of id 0 counts as having
    // none, though it isn't empty.
    return !course_.course_student_list.empty() && course_.course_student_list.front().student_id > 0;
}

bool CourseEditorLayer::isOneToOne() const {
    return course_.course_student_list.size() == 1 && course_.course_type_id == CourseType_private;
}

// Loading

void CourseEditorLayer::setClassItem(const StudentClassItem& course) {
    course_ = course;
    // Needs course_ to be set already, as bookedTime() uses its id, and must come before
    // onCourseSet, where an editor reads the times back.
    takeTimes();
    plan::setStudents(course_.course_student_list);

    onCourseSet();
    // Comes before loadStudentInfo, which turns the button off again until the plan has arrived;
    // in the reverse order the button would be on too early.
    saveButton_->setEnabled(!course_.course_student_list.empty());
    reloadList();
    if (hasStudents() && course_.course_id > 0) loadStudentInfo();
}

void CourseEditorLayer::takeTimes() {
    // Starts from the times already stored, so an empty time in the course leaves the stored one
    // alone. The date comes from the start only: a start on 3 May at 10:00 and an end at 11:00
    // store the key of 3 May with the clocks of 10:00 and 11:00.
    BookedTime time = bookedTime();
    if (!course_.course_bespeak_begin_time.empty()) {
        const DateTime begin = DateTime::parse(course_.course_bespeak_begin_time);
        time.date = LogicMgr::dayKey(begin.year, begin.month, begin.day);
        time.begin = begin.clock();
    }
    if (!course_.course_bespeak_end_time.empty()) time.end = DateTime::parse(course_.course_bespeak_end_time).clock();
    time.store();
}

void CourseEditorLayer::loadStudentInfo() {
    // Saving replaces the server's plan, which would wipe out one that never arrived here.
    saveButton_->setEnabled(false);
    // Wrapped in onSuccess, so a failed load doesn't get here and the save button stays off.
    const auto onLoaded = [this](json::View data) {
        plan::movements() = readRows(data["movement_list"], readPlanMovement);
        saveButton_->setEnabled(true);
        reloadList();
    };
    api().get_course_info(course_.course_id, 1, 0, 0, onSuccess(onLoaded), this, true);
}

void CourseEditorLayer::viewWillAppear() {
    const auto onCatalogue = [this](json::View data) {
        logic().loadTrainingList(data);
        // Until this is set, a tap on "create" does nothing.
        catalogueReady_ = true;
    };
    api().get_training_list(onSuccess(onCatalogue), this, true);
    // requestLastCourse takes the front of the student list, so an override of offersLastCourse
    // may return true only when that list has an entry.
    if (offersLastCourse()) requestLastCourse();
}

void CourseEditorLayer::requestLastCourse() {
    const auto onCourses = [this](json::View data) {
        // Without rows last_course_id keeps its value. lastCourseAnswered_ then lets
        // lacksLastCourse() tell "none" from "not answered yet".
        for (json::View row : data["rows"]) row.read("course_id", course_.last_course_id);
        lastCourseAnswered_ = true;
        if (lacksLastCourse()) reloadList();
    };
    api().get_student_course_list(course_.course_student_list.front().student_id, logic().getUserID(),
                                  CourseFilter_finished, 0, 0, 1, 0, onSuccess(onCourses), this, true);
}

// Editing

Panel* CourseEditorLayer::cardRow(PlanCardNode* card, const ClassInfoItem& movement) {
    Panel* row = ui::listRow(card, movement.course_movement_id);
    card->setTitleTxt(movement.movement_name);
    card->setClassContent(movement, PlanList_edited);
    card->setDeleteType(PlanCardNode::classItem);
    return row;
}

void CourseEditorLayer::markModified() {
    modified_ = true;
    reloadList();
}

void CourseEditorLayer::deleteMovement(const Payload& tag) {
    // The && keeps an absent tag from being dereferenced, and only a removal reported as true
    // counts as a change.
    if (tag && plan::removeMovement(zr::leadingInteger(*tag))) markModified();
}

void CourseEditorLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        modified_ ? confirm(exitQuestion_, [this] { close(); }) : close();
    } else if (name == "save") {
        save();
    } else if (name == "deleteClass") {
        confirm("确定删除课程吗？", [this] { deleteCourse(); });
    } else if (name == "create" && catalogueReady_) {
        layers().showLayerWithIndex(AddClassTrainItemPop::number, true);
    } else if (name == "student" || name == "name") {
        if (auto* pop = layers().open<ClassStudentListPop>()) pop->setStudentV(course_.course_student_list);
    }
}

void CourseEditorLayer::openLastCourse() {
    // An id below 1 means that no last course is known, be it that there is none or that the
    // answer is still on its way.
    if (course_.last_course_id < 1) return layers().addTips("暂无上节课数据", false, false);
    if (auto* pop = layers().open<ClassDetailPop>()) pop->setClassItem(course_, true);
}

// Saving and deleting

void CourseEditorLayer::save() {
    // A second tap while the request is under way does nothing, so the same course isn't sent
    // twice.
    if (saving_.isPending()) return;
    const auto [students, packages] = plan::seats();
    const auto rows = logic().editClassData.movementRows();
    // Copied into the reply handlers, so the cached course gets the times that were sent, even if
    // the edit data changes before the reply.
    const BookedTime time = bookedTime();
    if (isExisting()) {
        api().update_course(students, packages, course_.course_id, time.beginStamp(), time.endStamp(), rows,
                            saving_.track(onSuccess([this, time] { onUpdated(time); })), this, true);
    } else {
        api().add_course(students, packages, time.beginStamp(), time.endStamp(), rows,
                         saving_.track(onSuccess([this, time](json::View data) { onAdded(data, time); })), this, true);
    }
}

void CourseEditorLayer::onAdded(json::View data, const BookedTime& time) {
    // A reference to the shared item: it is completed in place, and a copy goes into the day's
    // list.
    StudentClassItem& added = logic().editClassItem;
    if (data.read("course_id", added.course_id)) {
        added.course_status = CourseStatus_booked;
        time.applyTo(added);
        // The index operator makes the day's entry when this is its first course.
        logic().dayClassMap[time.date].push_back(added);
    }
    finishSaving();
}

void CourseEditorLayer::onUpdated(const BookedTime& time) {
    time.applyTo(logic().findStudentClassItem(time.date, course_.course_id));
    // The device is disconnected only if a start screen for the old state was open.
    if (dropStartPop()) logic().disconnectDevice();
    finishSaving();
}

void CourseEditorLayer::finishSaving() {
    for (const char* name : {notice::updateLeftClass, notice::refreshClassList, notice::classFinished}) post(name);
    close();
}

void CourseEditorLayer::deleteCourse() {
    const auto onDeleted = [this](const Reply& reply) {
        // onReply passes failures on too. Only a successful reply takes the course out of the
        // cache, while the notices and the closing follow either way. Using find avoids adding an
        // empty day.
        const auto day = logic().dayClassMap.find(bookedTime().date);
        if (reply.ok() && day != logic().dayClassMap.end()) {
            std::erase_if(day->second, [this](const auto& other) { return other.course_id == course_.course_id; });
        }
        for (const char* name : {notice::updateLeftClass, notice::refreshClassList, notice::refreshCoachList})
            post(name);
        dropStartPop();
        close();
    };
    api().del_course(course_.course_id, onReply(onDeleted), this, true);
}

bool CourseEditorLayer::dropStartPop() {
    BaseLayer* pop = layers().getLayerWithIndex(startPop_);
    if (pop) layers().removePopWithLayer(pop, {}, false, 0, false);
    return pop != nullptr;
}
