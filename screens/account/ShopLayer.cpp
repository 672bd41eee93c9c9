/*
 * Builds a home page from a fixed head, made up of shortcuts, order tips and tabs, and a report
 * block below it. The head items are created once and held in head_, so fillList can put the same
 * widgets back each time it builds the list. requestAction fetches the orders for the tips and the
 * report for the chosen tab. Each answer is stored in its own report before reloadList draws the
 * one that tab_ selects.
 */
#include "screens/account/ShopLayer.h"

#include "base/XCaseStringUtil.h"
#include "screens/Screen.h"
#include "screens/account/EmployeeListMgrLayer.h"
#include "screens/members/StudentListMgrLayer.h"
#include "screens/sales/OrderListMgrLayer.h"
#include "screens/sales/ShopProductListPop.h"
#include "ui/MultTableNode.h"
#include "ui/cells/MemberParts.h"
#include "ui/cells/ShopSaleReportNode.h"

namespace {

constexpr char blockPicture[] = "input_white_bg.png";
constexpr float shortcutsHeight = 198;
constexpr float tipHeight = 156;
constexpr float tabsHeight = 108;
constexpr int monthCount = 6;
constexpr Color pendingColor{196, 0, 43};
const TextStyle tipStyle = style::body;

struct Shortcut {
    const char* name;
    const char* picture;
    const char* title;
    LayerPop screen;
};

// The name links a button to its screen: addTopButton gives it to the button and touchEvent looks
// for it here. The layout has room for three entries.
const Shortcut shortcuts[] = {
    {"employeeMgr", "employee_mgr.png", "员工管理", EmployeeListMgrLayer::number},
    {"studentMgr", "student_list_mgr.png", "学员管理", StudentListMgrLayer::number},
    {"productMgr", "class_list_mgr.png", "课程管理", ShopProductListPop::number},
};

std::vector<StyledText::Element> tipOf(const OrderItem& order) {
    // Any status other than pending is shown as confirmed, in green.
    const bool pending = order.student_order_status == OrderStatus_pending;
    const auto* text = XCaseStringUtil::create(format("%s购买%s，支付%.02f元", order.student.student_nickname.c_str(),
                                                      order.product_name.c_str(), order.total_price));
    return {{"   ", tipStyle},
            {pending ? "待确认: " : "已确认: ", {font::regular, tipStyle.size, pending ? pendingColor : color::green}},
            {text->sublength(font::regular, tipStyle.size, 470, true), tipStyle}};
}

MainReportItem readReport(json::View data, const std::string& title, const std::string& unit, bool money) {
    MainReportItem report{.title = title, .unit = unit, .rows = readMonths(data["rows"], money, unit)};
    // This works on the rows that were just read, so it must follow the initialisation.
    report.finishReportItem(false, money);
    return report;
}

}  // namespace

bool ShopLayer::init() {
    if (!ListLayer::init()) return false;
    // The size comes first, because the head items, the list and the report block are all measured
    // from it.
    setSize({width(), logic().getContentHeight()});
    loadPop();
    addList({{}, size()}, Pull::top);
    addTopButton();
    addTipButton();
    addMsgButton();
    // Puts the head on the page at once, without waiting for a report to arrive.
    for (const auto& item : head_) list()->pushBackCustomItem(item.get());

    // This notice only redraws the stored reports, while the next one asks the server for the
    // orders again.
    observe(notice::refreshShopReportList, [this] { reloadList(); });
    observe(notice::refreshTipsMessage, [this] { requestOrder(); });
    // Comes after the add methods, since the answer to the order request writes into the tip lines
    // they create.
    requestAction();
    return true;
}

void ShopLayer::addTopButton() {
    ImageView* block = ImageView::create(blockPicture);
    ui::stretch(block, {width(), shortcutsHeight});
    // Centres start at a sixth of the width and move on by a third: a width of 750 gives 125, 375
    // and 625.
    Vec2 position{width() / 6, shortcutsHeight / 2 + 18};
    for (const Shortcut& shortcut : shortcuts) {
        Button* button = ui::addButton(block,
                                       {.name = shortcut.name,
                                        .picture = shortcut.picture,
                                        .title = shortcut.title,
                                        .style = style::small,
                                        .position = position},
                                       touchHandler());
        // Moves the title down from the middle until its lower edge meets the button's. A 100 high
        // button with a 30 high title gets an offset of -35.
        button->setTitleOffset({0, (button->titleSize().height - button->height()) / 2});
        position.x += width() / 3;
    }
    head_.emplace_back(block);
}

void ShopLayer::addTipButton() {
    Button* row = Button::create(blockPicture);
    ui::stretch(row, {width(), tipHeight});
    ui::bind(row, "tipMsg", touchHandler());
    Node* arrow = ui::addImage(row, "arrow_right.png", anchor::middle, {0, tipHeight / 2});
    // The position depends on the arrow's own width, so it is set after creation. It leaves half
    // an arrow's width free at the right edge.
    arrow->setX(width() - arrow->width());
    ui::addImage(row, "mini_line.png", anchor::middleTop, {width() / 2, tipHeight});
    // Both lines start empty, and showOrders gives them their text and final places.
    firstTip_ = ui::addStyledText(row, {}, anchor::middleLeft, {20, tipHeight / 2});
    secondTip_ = ui::addStyledText(row, {}, anchor::topLeft, {20, tipHeight / 2 - 3});
    head_.emplace_back(row);
}

void ShopLayer::addMsgButton() {
    auto* tabs = MultTableNode::create({width(), tabsHeight}, {{salesTab, "本月销售"}, {lessonsTab, "本月授课"}},
                                       touchHandler());
    ui::addColorBlock(tabs, color::rule, {4, 32}, tabs->center() - Vec2(0, 16), 10);
    head_.emplace_back(ImageView::create("mini_line.png"));
    head_.emplace_back(tabs);
    head_.emplace_back(ImageView::create("mini_line.png"));
}

void ShopLayer::requestAction() {
    requestOrder();
    requestList();
}

void ShopLayer::refreshData() {
    // A refresh while another module is selected sends no requests.
    if (logic().getSelectModuleId() == ModuleId_shopHome) requestAction();
}

void ShopLayer::requestOrder() {
    const auto onOrders = [this](std::vector<OrderItem>& orders) { showOrders(orders); };
    api().get_student_order_list(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, onRows<OrderItem>(readOrder, onOrders), this,
                                 true);
}

void ShopLayer::showOrders(const std::vector<OrderItem>& orders) {
    // A single line, be it an order or the empty message, is centred in the row. With two orders
    // the lines part around the middle at 78: the first ends at 85 and the second starts at 75,
    // which leaves a gap of 10.
    const bool twoLines = orders.size() > 1;
    firstTip_->setAnchor(twoLines ? anchor::bottomLeft : anchor::middleLeft);
    firstTip_->setY(tipHeight / 2 + (twoLines ? 7 : 0));
    secondTip_->setVisible(twoLines);
    // The second line is already hidden here, so its old text need not be cleared.
    if (orders.empty())
        return firstTip_->setElements(
            {{"   ", {font::semibold, tipStyle.size, color::text}}, {"暂无订单信息", tipStyle}});
    firstTip_->setElements(tipOf(orders[0]));
    if (twoLines) secondTip_->setElements(tipOf(orders[1]));
}

void ShopLayer::requestList(bool) {
    // Each callback writes to its own report and doesn't look at tab_. An answer that arrives
    // after a change of tab therefore still lands in the right report, and the reload draws the
    // tab that is selected by then.
    const auto onIncome = [this](json::View data) {
        incomeReport_ = readReport(data, "本月销售收入", "元", true);
        reloadList();
    };
    const auto onLessons = [this](json::View data) {
        lessonReport_ = readReport(data, "本月消耗课时", "课时", false);
        reloadList();
    };
    if (tab_ == salesTab) {
        api().get_monthly_income_stat(0, monthCount, 0, onSuccess(onIncome), this, true);
    } else {
        api().get_monthly_course_stat(0, monthCount, 0, onSuccess(onLessons), this, true);
    }
}

void ShopLayer::fillList(RefreshListView& list) {
    for (const auto& item : head_) list.pushBackCustomItem(item.get());
    const bool sales = tab_ == salesTab;
    auto* block = RowNode::create<ShopSaleReportNode>(blockPicture,
                                                      {width(), height() - shortcutsHeight - tipHeight - tabsHeight});
    block->setMainReportItem(sales ? incomeReport_ : lessonReport_, sales);
    block->setName(sales ? "IncomeReport" : "CourseReport");
    list.pushBackCustomItem(block);
}

void ShopLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    for (const Shortcut& shortcut : shortcuts) {
        if (name == shortcut.name) layers().showLayerWithIndex(shortcut.screen, true);
    }
    if (name == "tipMsg") layers().showLayerWithIndex(OrderListMgrLayer::number, true);
    if (name == MultTableNode::tabName) {
        // The tag is salesTab or lessonsTab, as given in addMsgButton. It must be stored before
        // the request, because requestList picks the report by tab_.
        tab_ = sender->tag();
        requestAction();
    }
}
