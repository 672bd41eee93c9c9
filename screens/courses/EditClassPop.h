#pragma once

#include "screens/courses/CourseEditorLayer.h"
#include "screens/courses/StartClassPop.h"

/// The editor of a course that has its date and times on the same page, and its plan as numbered cards.
class EditClassPop : public CourseEditorLayer {
public:
    static const LayerPop number;
    static EditClassPop* create() { return engine::create<EditClassPop>(); }

    EditClassPop() : CourseEditorLayer(StartClassPop::number, "确定退出编辑吗？") {}
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    Button* addButton(const std::string& name, const std::string& picture, const std::string& title);
    void onCourseSet() override;
    bool offersLastCourse() const override { return isOneToOne(); }
    void save() override;
    void fillList(RefreshListView& list) override;

    Panel* makeHeader();
    /// Stands in for the header until a course and its students are chosen.
    Panel* selectUserInfo();
    Panel* makeTimeBlock();
    Panel* makePlanTitle();
    Panel* makeFirstMovementButton();
    /// A button as wide as the screen, with a rule below.
    Button* addCaptionRow(Panel& block, float top, float height, const std::string& name, const std::string& caption);

    BookedTime time_;
    Button* deleteButton_ = nullptr;
};
