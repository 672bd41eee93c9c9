#pragma once

#include <vector>

#include "model/Courses.h"
#include "ui/ListLayer.h"

/// The movements of the running class on a screen of their own, for a phone that is held sideways.
class ClassingListPop : public ListLayer {
public:
    static const LayerPop number;
    static ClassingListPop* create() { return engine::create<ClassingListPop>(); }
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;

    std::vector<ClassInfoItem> movements_;
};
