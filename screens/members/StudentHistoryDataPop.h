#pragma once

#include "ui/ListLayer.h"

/// The measurements that `LogicMgr::bodyDataList` holds when it opens, numbered from the oldest.
class StudentHistoryDataPop : public ListLayer {
public:
    static const LayerPop number;
    static StudentHistoryDataPop* create() { return engine::create<StudentHistoryDataPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
};
