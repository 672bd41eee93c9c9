#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"

/// A bought package, read-only, in the rows of the form that composes one.
class AddUserTargetStepFirstDisplayPop : public ListLayer {
public:
    static const LayerPop number;
    static AddUserTargetStepFirstDisplayPop* create() { return engine::create<AddUserTargetStepFirstDisplayPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setStudentInfo(const StudentClassItem& record);

private:
    void fillList(RefreshListView& list) override;
    void initTopBtn(RefreshListView& list);
    void initDate(RefreshListView& list);

    StudentClassItem packageRecord_;
};
