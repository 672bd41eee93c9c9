// The manager's tabs, the staff and the reports.

#include "app/LayerPop.h"
#include "model/Reports.h"
#include "model/Rows.h"
#include "screens/account/CoachInfoLayer.h"
#include "screens/account/ShopCoachInfoPop.h"
#include "screens/account/ShopLayer.h"
#include "screens/account/ShopSettingsLayer.h"
#include "screens/sales/CoachReportDetailLayer.h"
#include "screens/sales/CourseReportDetailLayer.h"
#include "screens/sales/CourseReportListLayer.h"
#include "screens/sales/SaleReportListLayer.h"
#include "screens/sales/ShopIncomeReportListPop.h"
#include "screens/sales/ShopOrderListLayer.h"
#include "screens/sales/ShopReportListLayer.h"
#include "tools/drive/Demo.h"
#include "ui/SimpleSettingsItemNode.h"
#include "ui/cells/SaleReportNode.h"

namespace demo {
namespace {

// Opens the manager's reports, orders and staff pages, and builds sheets of their widgets. Small
// readers turn a reply into a report period or a staff member; the open functions fetch these
// before they call show, so the data is at hand when the screen appears. Screens without a number
// are created directly and added to a sheet. The id below selects the staff member for the profile
// pages and the coach report.
constexpr int owner = 1;

ShopReportItem thisMonth() {
    ShopReportItem period;
    // The period is the element at index 2, the third of the reply. readPeriod writes into the
    // variable passed to it, so that has to exist first.
    readPeriod(fetch(&ZR::get_shop_income_index).root()[2], period);
    return period;
}

CoachItem ownerProfile() {
    CoachItem person;
    readStaff(fetch(&ZR::get_staff_info, owner, "", 0, 0, 0).root(), person);
    return person;
}

// Serves the report lists that need nothing but the period; those taking a table or an index have
// their own functions.
template <class Screen>
void openMonth() {
    const ShopReportItem period = thisMonth();
    show<Screen>().setShopReportItem(period);
}

void openLessonsOfStaff() {
    // The reply is a temporary that ends with this statement, while the table is used after the
    // next request. The table must therefore own what it takes from the reply.
    const auto table = ReportTable::lessonsByStaff(fetch(&ZR::get_shop_staff_course_by_date, "month", 0).root(),
                                                   ReportTable::Figures::plain);
    const ShopReportItem period = thisMonth();
    show<CourseReportDetailLayer>().setDataMapItem(table, period, 0, DataFormItem::tagAt(4, 1));
}

void openShopOrders() {
    const ShopReportItem period = thisMonth();
    show<ShopOrderListLayer>().setDataMapItem(period, 0, ShopOrderListLayer::wholeShop);
}

void openStaffPage() {
    const CoachItem person = ownerProfile();
    show<ShopCoachInfoPop>().setCoachItem(person);
}

void openCard() {
    const CoachItem person = ownerProfile();
    auto& card = show<CoachInfoLayer>();
    card.setCoachItem(person);
    // Comes after setCoachItem, so the request starts when the card already has its person.
    card.requestAction();
}

void addWidgets(Sheet& page) {
    const json::Document shops = fetch(&ZR::get_shop_list, 1, 0, 0);
    MainReportItem report{.title = "当月总销售额",
                          .unit = "元",
                          .rows = readMonths(fetch(&ZR::get_monthly_income_stat, 0, 6, 0)["rows"], true, "元")};
    report.finishReportItem(false, true);
    // Calling back() on an empty vector is undefined, so without months the kinds are left alone
    // and the card shows the report without them.
    if (!report.rows.empty()) {
        const ReportItem& month = report.rows.back();
        // Three entries, the first of them empty; the private and group figures come from the last
        // row only.
        report.kinds = {{{},
                         {"私教", figureText(month.private_figure, true), "元"},
                         {"团课", figureText(month.group_figure, true), "元"}}};
    }
    // The same report twice, first closed and then opened, so both states can be compared on one
    // page.
    for (const bool open : {false, true}) {
        auto* card = RowNode::create<SaleReportNode>("class_item_bg.png", {page.width(), 254});
        card->setMainReportItem(report, SaleReportNode::Mode::compact, true);
        if (open) card->openCloseDetail();
        page.add(card);
    }
    auto* settings = RowNode::create<SimpleSettingsItemNode>("class_item_bg.png", {page.width(), 86});
    const json::View shop = shops["rows"][0];
    // Titles and values are matched by position, so both lists must keep the same order and
    // length.
    settings->setTitleValueMap({"场馆名称", "联系电话"}, {shop["shop_name"].asString(), shop["shop_phone"].asString()},
                               false);
    page.add(settings);
}

/// For a screen without a number.
template <class Screen>
void addScreen(Sheet& page) {
    page.add(Screen::create());
}

// A row without a function sets nothing up here; the "lessons" row opens the same screen as the
// one before it and then selects another button.
const Area manager{
    {DEMO_SCREEN(EmployeeListMgrLayer)},
    {DEMO_SCREEN(ShopReportListLayer)},
    {DEMO_SCREEN(ShopReportListLayer), "lessons",
     [] { show<ShopReportListLayer>().selectedButton(ShopReportListLayer::lessonIndex); }},
    {DEMO_SCREEN(SaleReportListLayer), "", openMonth<SaleReportListLayer>},
    {DEMO_SCREEN(CourseReportListLayer), "", openMonth<CourseReportListLayer>},
    {DEMO_SCREEN(CourseReportDetailLayer), "", openLessonsOfStaff},
    {DEMO_SCREEN(ShopOrderListLayer), "", openShopOrders},
    {DEMO_SCREEN(ShopCoachInfoPop), "", openStaffPage},
    {DEMO_SCREEN(CoachReportDetailLayer), "", [] { show<CoachReportDetailLayer>().setCoachId(owner); }},
    {DEMO_SCREEN(CoachMonStatisticsPop)},
    {DEMO_SCREEN(CoachInfoLayer), "", openCard},
    sheet("ReportWidgets", addWidgets),
    sheet("ShopIncomeReportListPop", addScreen<ShopIncomeReportListPop>),
    sheet("ShopLayer", addScreen<ShopLayer>),
    sheet("ShopSettingsLayer", addScreen<ShopSettingsLayer>),
};

}  // namespace
}  // namespace demo
