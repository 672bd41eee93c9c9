#pragma once

#include "app/ScreenRoles.h"
#include "screens/courses/CourseTabsLayer.h"

/// The booked and the finished courses of one hour of the week grid. It lists what it is given, and asks for nothing. A
/// list's id is its `CourseStatus`.
class ShopGridDateCoursrListLayer : public CourseTabsLayer, public HourListRole {
public:
    static const LayerPop number;
    static ShopGridDateCoursrListLayer* create() { return engine::create<ShopGridDateCoursrListLayer>(); }

    bool init() override;
    void viewWillAppear() override { requestAction(); }
    void requestList(bool /*pulled*/ = false) override { reloadList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// Called once.
    void setCoachId(const std::vector<StudentClassItem>& courses, int tab) override;

private:
    void addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) override;
    void onCourseSelected(int status, const StudentClassItem& course) override;
};
