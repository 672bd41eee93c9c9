/*
 * Shows a coach's income and lesson counts by month as two blocks. Each appearance sends two
 * independent requests; each reply is turned into a report by filled() and reloads the whole list,
 * so one block may still be empty while the other has its figures.
 */
#include "screens/sales/CoachReportDetailLayer.h"

#include "screens/Screen.h"
#include "ui/cells/SaleReportNode.h"

namespace {

constexpr int monthCount = 6;

// Completes a report that arrives with its texts only. The date-based figures are zeroed before
// finishReportItem gets the rows, so it works without them.
MainReportItem filled(MainReportItem report, json::View data, bool money) {
    report.rows = readMonths(data["rows"], money);
    // A coach's report leaves out the packages that run until a date.
    for (ReportItem& month : report.rows) month.time_venues_figure = month.time_private_figure = 0;
    report.finishReportItem(true, money);
    // With no months there is no last row to read, and the kinds keep their texts without values.
    if (report.rows.empty()) return report;

    const ReportItem& month = report.rows.back();
    // Bound by reference, so the assignments below write into the report. The last row supplies
    // the figures shown as the current month's.
    auto& [trial, oneToOne, group] = report.kinds;
    trial.value = figureText(month.trial_figure, money);
    oneToOne.value = figureText(month.private_figure, money);
    group.value = figureText(month.group_figure, money);
    return report;
}

void addBlock(RefreshListView& list, const std::string& name, const MainReportItem& report, bool money) {
    auto* block = RowNode::create<SaleReportNode>("class_item_bg.png", {list.width(), 342});
    block->setMainReportItem(report, SaleReportNode::Mode::large, money);
    block->setName(name);
    block->openCloseDetail();
    list.pushBackCustomItem(block);
}

}  // namespace

bool CoachReportDetailLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::coachReport));
    loadPop();
    addList(contentFrame())->setItemsMargin(20);
    return true;
}

void CoachReportDetailLayer::requestList(bool) {
    const auto onIncome = [this](json::View data) {
        const MainReportItem texts{
            .title = "当月总销售额", .unit = "(元)", .kinds = {{{"体验课销售额"}, {"私教销售额"}, {"团课销售额"}}}};
        incomeReport_ = filled(texts, data, true);
        reloadList();
    };
    const auto onLessons = [this](json::View data) {
        const MainReportItem texts{
            .title = "当月总授课数", .unit = "(节)", .kinds = {{{"体验课授课数"}, {"私教授课数"}, {"团课授课数"}}}};
        courseReport_ = filled(texts, data, false);
        reloadList();
    };
    // Both requests send coachId_, so it has to be set before the page appears.
    api().get_monthly_income_stat(coachId_, monthCount, 0, onSuccess(onIncome), this, true);
    api().get_monthly_course_stat(coachId_, monthCount, 0, onSuccess(onLessons), this, true);
}

void CoachReportDetailLayer::fillList(RefreshListView& list) {
    addBlock(list, "IncomeReport", incomeReport_, true);
    addBlock(list, "CourseReport", courseReport_, false);
}

void CoachReportDetailLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
