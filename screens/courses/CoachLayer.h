#pragma once

#include <vector>

#include "model/Courses.h"
#include "ui/ListLayer.h"

class CircleProgressNode;

/// The workbench tab: today's courses under a ring that counts those still to be taught.
class CoachLayer : public ListLayer {
public:
    static CoachLayer* create() { return engine::create<CoachLayer>(); }

    bool init() override;
    void requestAction() override { requestList(); }
    void refreshData() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void makeTopBlock();
    void parseTodayCourses(json::View data);
    void fillList(RefreshListView& list) override;
    void fillTopBlock();
    void addBottomLayout(RefreshListView& list);
    void onRowSelected(RefreshListView& list) override;

    /// The latest first, as the server sends them.
    std::vector<StudentClassItem> courses_;
    /// It outlasts a rebuild, so that the ring moves on from where it stands.
    RefPtr<Panel> topBlock_;
    Label* title_ = nullptr;
    CircleProgressNode* ring_ = nullptr;
    Node* header_ = nullptr;
    Label* emptyHint_ = nullptr;
};
