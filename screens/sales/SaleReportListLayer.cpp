/*
 * Shows two reports for one period, sales and lessons by staff member, each in its own list behind
 * a tab. A caller hands over the period, the selected tab decides which report is requested, and
 * storeIn receives sales_ or lessons_ as the place for the answer, from which fillList builds the
 * rows. Taps on the total or on a staff link lead on to the orders or lessons behind the figures.
 */
#include "screens/sales/SaleReportListLayer.h"

#include "screens/Screen.h"
#include "screens/sales/ShopOrderListLayer.h"
#include "ui/MultTableNode.h"
#include "ui/SimpleContentItemNode.h"

bool SaleReportListLayer::init() {
    if (!ReportLayer::init()) return false;
    addTitleBar(tr(Text::salesReport));
    loadPop();
    // The selector has to be placed before addTabs, which positions the tab row from its frame;
    // the lists in turn take their height from the tab row.
    ui::place(this, periodSelector(), {width() / 2, getTopY() - periodSelector()->height() / 2});
    addTabs();
    return true;
}

void SaleReportListLayer::addTabs() {
    auto* tabs =
        MultTableNode::create({width(), 88}, {{salesTab, "销售报表"}, {lessonsTab, "授课报表"}}, touchHandler());
    ui::place(this, tabs, {width() / 2, periodSelector()->frame().y - tabs->height() / 2});
    for (const Tab tab : {salesTab, lessonsTab})
        addList({0, 0, width(), tabs->frame().y}, Pull::none, tab)->setItemsMargin(26);
}

void SaleReportListLayer::setShopReportItem(const ShopReportItem& period) {
    startAt(period);
    // Any other date_type leaves the title from init in place.
    if (period.date_type == "day") setTitleText("店铺报表(日)");
    if (period.date_type == "week") setTitleText("店铺报表(周)");
    if (period.date_type == "month") setTitleText("店铺报表(月)");
    reloadList(salesTab);
    reloadList(lessonsTab);
}

void SaleReportListLayer::selectedButton(int tab) {
    selectListView(tab);
    requestList();
}

void SaleReportListLayer::requestList(bool) {
    if (getSelectListViewId() == salesTab) {
        api().get_shop_staff_income_by_date(period_.date_type, periodOffset_,
                                            storeIn(sales_, ReportTable::salesByStaff), this, true);
    } else {
        const auto read = [](json::View data) { return ReportTable::lessonsByStaff(data, ReportTable::Figures::bold); };
        api().get_shop_staff_course_by_date(period_.date_type, periodOffset_, storeIn(lessons_, read), this, true);
    }
}

void SaleReportListLayer::fillList(RefreshListView& list) {
    list.tag() == salesTab ? addSalesReport(list) : addLessonReport(list, lessons_);
}

void SaleReportListLayer::addSalesReport(RefreshListView& list) {
    // Once one period has shown an amount above zero, the flag stays set: after 120.00 in one
    // period and 0.00 in the next, the details button remains enabled.
    hasSeenSales_ |= sales_ && sales_->amount > 0;
    const std::string title = "店铺总销售业绩";
    auto* total = addFigureRow(list, title, " ", "元");
    total->setTitleButton("查看详情", touchHandler());
    if (sales_) total->setTitleValueUnit(title, format("%.02f", sales_->amount), "元");
    total->setTitleBtnEnable(hasSeenSales_);
    if (sales_) addTable(list, *sales_);
}

void SaleReportListLayer::openStaff(int linkTag) {
    if (getSelectListViewId() == lessonsTab) return openLessonsOf(lessons_, linkTag);
    if (!sales_) return;
    // The offset comes from the stored report, not from periodOffset_, so that the orders belong
    // to the same period as the table.
    if (auto* orders = layers().open<ShopOrderListLayer>())
        orders->setDataMapItem(*sales_, period_, sales_->periodOffset, linkTag);
}

void SaleReportListLayer::openShopOrders() {
    if (!sales_) return;
    if (auto* orders = layers().open<ShopOrderListLayer>())
        orders->setDataMapItem(period_, sales_->periodOffset, ShopOrderListLayer::wholeShop);
}

void SaleReportListLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == MultTableNode::tabName) return selectedButton(sender->tag());
    if (name == "detail") return openShopOrders();
    ReportLayer::touchEvent(sender, phase);
}
