/*
 * Shows two lists of periods, one by income and one by lessons, of which the selected one is
 * requested. The answer is stored per list through periodsOf, each period gets its display text,
 * and fillList makes a row tagged with date_type_id. A tapped row is looked up by that tag and
 * opens the sales or the course report for its period.
 */
#include "screens/sales/ShopReportListLayer.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/sales/CourseReportListLayer.h"
#include "screens/sales/SaleReportListLayer.h"
#include "ui/MultTableNode.h"
#include "ui/cells/ShopReportListItemNode.h"

bool ShopReportListLayer::init() {
    if (!ListLayer::init()) return false;
    // It covers the tab bar too, so it reaches up to the home screen's bar lest a strip of the tab below show.
    const BaseLayer* home = layers().mainLayer();
    // home may be null, and then the content height alone counts. With a content height of 1000
    // and a bar at 1100, the layer becomes 1100 high.
    setSize({width(), std::max(logic().getContentHeight(), home ? home->getTopY() : 0)});
    loadPop();
    for (const Index index : {incomeIndex, lessonIndex}) addList({{}, size()}, Pull::none, index);
    return true;
}

void ShopReportListLayer::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_shopReports) requestAction();
}

void ShopReportListLayer::selectedButton(int index) {
    // Takes away the message of the list just left; fillList decides anew once the answer is in.
    setNoDataTipsVisible(false);
    selectListView(index);
    requestList();
}

void ShopReportListLayer::requestList(bool) {
    // Captured by value, so an answer that arrives after a switch of lists still goes to the list
    // it was requested for.
    const int index = getSelectListViewId();
    const auto onPeriods = onSuccess([this, index](json::View data) {
        periodsOf(index) = readRows(data, readPeriod);
        for (ShopReportItem& period : periodsOf(index)) {
            // An income of 1234.5 reads 销售额 1234.50元.
            period.value_text = index == incomeIndex ? format("销售额 %.02f元", period.total_income)
                                                     : format("总授课时 %d节", period.total_course);
        }
        reloadList(index);
    });
    index == incomeIndex ? api().get_shop_income_index(onPeriods, this, true)
                         : api().get_shop_course_index(onPeriods, this, true);
}

void ShopReportListLayer::fillList(RefreshListView& list) {
    const std::vector<ShopReportItem>& periods = periodsOf(list.tag());
    // Both lists share one message, so a hidden list filled by a late answer must not change it.
    if (list.isVisible()) setNoDataTipsVisible(periods.empty());
    for (const ShopReportItem& period : periods) {
        auto* cell = RowNode::create<ShopReportListItemNode>("input_white_bg.png",
                                                             Size(width(), list.tag() == incomeIndex ? 160 : 140));
        cell->setShopReportItem(period);
        list.pushBackCustomItem(ui::listRow(cell, period.date_type_id));
    }
}

void ShopReportListLayer::onRowSelected(RefreshListView& list) {
    const std::vector<ShopReportItem>& periods = periodsOf(list.tag());
    const auto period = std::ranges::find(periods, list.selectedTag(), &ShopReportItem::date_type_id);
    if (period == periods.end()) return;
    if (list.tag() == incomeIndex) {
        if (auto* report = layers().open<SaleReportListLayer>()) report->setShopReportItem(*period);
    } else if (auto* report = layers().open<CourseReportListLayer>()) {
        report->setShopReportItem(*period);
    }
}

void ShopReportListLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == MultTableNode::tabName) selectedButton(sender->tag());
}
