/*
 * Declares a page that holds one coach's income and lesson reports and requests both anew whenever
 * it appears.
 */
#pragma once

#include "model/Reports.h"
#include "ui/ListLayer.h"

/// A coach's sales and lessons over the last six months.
class CoachReportDetailLayer : public ListLayer {
public:
    static const LayerPop number;
    static CoachReportDetailLayer* create() { return engine::create<CoachReportDetailLayer>(); }

    bool init() override;
    // Only stores the id; the requests go out later, from viewWillAppear.
    void setCoachId(int coachId) { coachId_ = coachId; }
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;

    int coachId_ = 0;
    MainReportItem incomeReport_;
    MainReportItem courseReport_;
};
