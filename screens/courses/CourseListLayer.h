#pragma once

#include "screens/courses/CourseTabsLayer.h"

/// The list view of the courses tab: the booked, the prepared and the finished courses, a page at a time. A list's id
/// is its `CourseFilter`.
class CourseListLayer : public CourseTabsLayer {
public:
    static CourseListLayer* create() { return engine::create<CourseListLayer>(); }

    bool init() override;
    void requestAction() override;
    void requestList(bool pulled = false) override;
    /// 0 is the signed-in coach.
    void setCoachId(int coachId) { coachId_ = coachId; }

private:
    void refreshClassList();
    void storePage(int filter, json::View data, bool nextPage);
    void addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) override;
    void onCourseSelected(int filter, const StudentClassItem& course) override;

    int coachId_ = 0;
};
