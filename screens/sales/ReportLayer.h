#pragma once

#include <optional>

#include "model/Reports.h"
#include "screens/sales/ReportTable.h"
#include "ui/LeftTitleRightNode.h"
#include "ui/ListLayer.h"

class SimpleContentItemNode;

/// The base of the pops that report on one period of the shop: figure rows over a table, and arrows that step on.
class ReportLayer : public ListLayer {
public:
    void viewWillAppear() override { requestList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    /// A reply's table, and the period that it was asked for: after a failed step that is not the current one.
    struct Report : ReportTable {
        int periodOffset = 0;
    };

    /// The title bar, the loading box and a list below.
    void addReportPage(const std::string& title, float itemsMargin);
    /// The row with the arrows, made on first use. It outlives the list's rebuilding.
    LeftTitleRightNode* periodSelector();
    /// Shows a period from which the arrows step.
    void startAt(const ShopReportItem& period);

    /// Takes -1 or 1, before the request. Steps through the periods unless overridden.
    virtual void step(int direction) { periodOffset_ += direction; }
    virtual void openStaff(int /*linkTag*/) {}

    /// Stores the reply to a request for the current period, titles the period and rebuilds the selected list.
    ApiCompletionCallback storeIn(std::optional<Report>& report, std::function<ReportTable(json::View)> read);

    SimpleContentItemNode* addFigureRow(RefreshListView& list, const std::string& title, const std::string& value,
                                        const std::string& unit);
    /// Until there is a report the figures are blank.
    void addLessonReport(RefreshListView& list, const std::optional<Report>& report);
    void addTable(RefreshListView& list, const ReportTable& table);
    void openLessonsOf(const std::optional<Report>& report, int linkTag);

    ShopReportItem period_;
    int periodOffset_ = 0;  ///< from the period of today

private:
    RefPtr<LeftTitleRightNode> periodSelector_;
};
