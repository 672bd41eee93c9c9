#pragma once

#include "app/ScreenRoles.h"
#include "screens/courses/BookedTime.h"
#include "ui/ListLayer.h"
#include "ui/PendingRequest.h"

class PlanCardNode;

/// What the two editors of a course share: loading, saving and deleting it, and the screens that they open. The plan,
/// the students and the times live in `LogicMgr::editClassData`, where the cards and the choosers change them; the
/// list is made anew from there after every change.
class CourseEditorLayer : public ListLayer, public CourseRole {
public:
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// A course without an id is a new one.
    void setClassItem(const StudentClassItem& course) override;

protected:
    /// `startPop` is the screen that shows the same course before it starts, and is stale after a change.
    CourseEditorLayer(LayerPop startPop, std::string exitQuestion)
        : startPop_(startPop), exitQuestion_(std::move(exitQuestion)) {}

    /// After `setClassItem` has taken the course over and before the list is rebuilt.
    virtual void onCourseSet() = 0;
    virtual bool offersLastCourse() const { return !course_.course_student_list.empty(); }
    virtual void save();

    const StudentClassItem& course() const { return course_; }
    bool isExisting() const { return course_.course_id != 0; }
    bool hasStudents() const;
    bool isOneToOne() const;
    bool lacksLastCourse() const { return lastCourseAnswered_ && course_.last_course_id < 1; }
    BookedTime bookedTime() const { return BookedTime::edited(course_.course_id); }

    /// Notes a change and shows it.
    void markModified();
    void openLastCourse();
    static Panel* cardRow(PlanCardNode* card, const ClassInfoItem& movement);

    Button* saveButton_ = nullptr;

private:
    void takeTimes();
    void loadStudentInfo();
    void requestLastCourse();
    void deleteMovement(const Payload& tag);

    void onAdded(json::View data, const BookedTime& time);
    void onUpdated(const BookedTime& time);
    void finishSaving();
    void deleteCourse();
    bool dropStartPop();

    const LayerPop startPop_;
    const std::string exitQuestion_;
    StudentClassItem course_;
    bool modified_ = false;
    bool catalogueReady_ = false;
    bool lastCourseAnswered_ = false;
    PendingRequest saving_;
};
