/*
 * Carries the shared cycle of the report pops. An arrow moves the period through step and calls
 * the derived class's requestList, whose reply goes through the callback from storeIn. That keeps
 * the table, updates the period's dates and title, and rebuilds the list, for which the derived
 * fillList calls the row helpers here. A tapped link goes to openStaff with its tag.
 */
#include "screens/sales/ReportLayer.h"

#include "screens/Screen.h"
#include "screens/sales/CourseReportDetailLayer.h"
#include "ui/SimpleContentItemNode.h"

namespace {

constexpr char arrowName[] = "direction";
constexpr char linkName[] = "form_button";

// Adds up each column's cell heights and returns the largest sum, which becomes the form's height.
// A header and three rows of 66 make 264; a table without columns gives 0.
float tallestColumn(const DataFormNode::Columns& columns) {
    float tallest = 0;
    for (const auto& [number, cells] : columns) {
        float height = 0;
        for (const DataFormItem& cell : cells) height += cell.size.height;
        tallest = std::max(tallest, height);
    }
    return tallest;
}

}  // namespace

void ReportLayer::addReportPage(const std::string& title, float itemsMargin) {
    addTitleBar(title);
    loadPop();
    addList(contentFrame())->setItemsMargin(itemsMargin);
}

LeftTitleRightNode* ReportLayer::periodSelector() {
    if (!periodSelector_) {
        periodSelector_ = LeftTitleRightNode::create();
        periodSelector_->setButtonTouchName(arrowName);
        periodSelector_->addButtonTouchEventListener(touchHandler());
        periodSelector_->setViewContentSize({width(), 84});
        periodSelector_->setTitle(" ");
    }
    return periodSelector_.get();
}

void ReportLayer::startAt(const ShopReportItem& period) {
    period_ = period;
    periodOffset_ = 0;
    periodSelector()->setTitle(period_.title);
}

ApiCompletionCallback ReportLayer::storeIn(std::optional<Report>& report, std::function<ReportTable(json::View)> read) {
    // The offset and the list id are those of the moment of asking, as an arrow may be tapped
    // again before the reply. The report is held by reference, so it has to be a member of the
    // layer and not a local.
    return onSuccess([this, &report, read, offset = periodOffset_, listId = getSelectListViewId()](json::View data) {
        report = Report{read(data), offset};
        readPeriodDates(data, period_);
        periodSelector()->setTitle(period_.title);
        reloadList(listId);
    });
}

SimpleContentItemNode* ReportLayer::addFigureRow(RefreshListView& list, const std::string& title,
                                                 const std::string& value, const std::string& unit) {
    auto* row = RowNode::create<SimpleContentItemNode>("class_item_bg.png", {width(), 80});
    row->setTitleValueUnit(title, value, unit);
    list.pushBackCustomItem(row);
    return row;
}

void ReportLayer::addLessonReport(RefreshListView& list, const std::optional<Report>& report) {
    addFigureRow(list, "总授课时数", report ? std::to_string(report->quantity) : " ", "节");
    addFigureRow(list, "总课消金额", report ? format("%.02f", report->amount) : " ", "元");
    if (report) addTable(list, *report);
}

void ReportLayer::addTable(RefreshListView& list, const ReportTable& table) {
    auto* form = RowNode::create<DataFormNode>("class_item_bg.png", {width(), tallestColumn(table.columns)});
    form->setFormTouchName(linkName);
    form->addFormTouchEventListener(touchHandler());
    form->setFormData(table.columns);
    list.pushBackCustomItem(form);
}

void ReportLayer::openLessonsOf(const std::optional<Report>& report, int linkTag) {
    if (!report) return;
    if (auto* lessons = layers().open<CourseReportDetailLayer>())
        lessons->setDataMapItem(*report, period_, report->periodOffset, linkTag);
}

void ReportLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == linkName) openStaff(sender->tag());
    if (name == arrowName) {
        // The step comes first because requestList reads the offset: from 0, the previous arrow
        // makes it -1 and then asks for that period.
        step(sender->tag() == LeftTitleRightNode::previous ? -1 : 1);
        requestList();
    }
}
