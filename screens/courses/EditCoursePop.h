#pragma once

#include "screens/courses/CourseEditorLayer.h"
#include "screens/courses/StartCoursePop.h"

/// Where a coach prepares one course: its students, its time and the cards of its plan.
class EditCoursePop : public CourseEditorLayer {
public:
    static const LayerPop number;
    static EditCoursePop* create() { return engine::create<EditCoursePop>(); }

    EditCoursePop() : CourseEditorLayer(StartCoursePop::number, "确定退出课程编辑吗？") {}
    bool init() override;

private:
    void addButtons();
    void onCourseSet() override;
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;

    Panel* makeHeader();
    void addFormRows(RefreshListView& list);
    void addPlan(RefreshListView& list);

    Button* deleteButton_ = nullptr;
};
