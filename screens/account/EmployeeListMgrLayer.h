/*
 * Declares a list page that asks for its rows each time it appears and keeps them for drawing and
 * for taps.
 */
#pragma once

#include "model/People.h"
#include "ui/ListLayer.h"

class LetterIndex;

/// The shop's coaches and managers, by letter.
class EmployeeListMgrLayer : public ListLayer {
public:
    static const LayerPop number;
    static EmployeeListMgrLayer* create() { return engine::create<EmployeeListMgrLayer>(); }

    bool init() override;
    void viewWillAppear() override { requestList(); }
    // A pulled refresh and any other load are the same request.
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;

    std::vector<CoachItem> staff_;
    LetterIndex* index_ = nullptr;
};
