#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"
#include "ui/cells/CourseSummaryNode.h"

/// A course before it starts, to be read only: its coach, its students, its target and its movements.
class StartClassDetailPop : public ListLayer {
public:
    static const LayerPop number;
    static StartClassDetailPop* create() { return engine::create<StartClassDetailPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void setClassItem(const StudentClassItem& course);

private:
    void fillList(RefreshListView& list) override;

    std::vector<StudentItem> students_;
    std::vector<ClassInfoItem> movements_;
    RefPtr<CourseSummaryNode> summary_;
};
