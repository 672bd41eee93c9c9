#pragma once

#include "screens/courses/CourseTabsLayer.h"
#include "ui/PendingRequest.h"

/// All prepared and all unprepared courses by day, the latest first; a swipe deletes one. It has the size of a home
/// tab, but no screen holds it. A list's id is its `CourseFilter`.
class ClassesListLayer : public CourseTabsLayer {
public:
    static ClassesListLayer* create() { return engine::create<ClassesListLayer>(); }

    bool init() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    /// 0 is the signed-in coach.
    void setCoachId(int coachId) { coachId_ = coachId; }
    /// A strip for the head of a day.
    static Panel* createTitleLayout(const std::string& text);

private:
    Button* addTab(CourseFilter filter, const std::string& title, float x);
    void selectedButton(int filter) override;
    void parseCourseList(int filter, json::View data);
    void addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) override;
    RefreshListView* makeDayList();
    Panel* makeRow(int filter, const StudentClassItem& course) const;
    void deleteCourse(Node* button);
    void onCourseDeleted(int filter, int courseId);

    int coachId_ = 0;
    std::vector<Button*> tabs_;
    PendingRequest deleting_;
};
