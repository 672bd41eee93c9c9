/*
 * Lists the orders for a staff id, a period and an offset, under a row with their summed price.
 * The setters store those three values, requestList sends them, and its answer replaces both the
 * orders and the total before fillList draws them.
 */
#include "screens/sales/ShopOrderListLayer.h"

#include "screens/Screen.h"
#include "ui/cells/CoachOrderNode.h"

bool ShopOrderListLayer::init() {
    if (!ReportLayer::init()) return false;
    addReportPage("销售详情", 0);
    return true;
}

void ShopOrderListLayer::setDataMapItem(const ShopReportItem& period, int periodOffset, int staffId) {
    period_ = period;
    periodOffset_ = periodOffset;
    staffId_ = staffId;
    reloadList();
}

void ShopOrderListLayer::setDataMapItem(const ReportTable& staffTable, const ShopReportItem& period, int periodOffset,
                                        int linkTag) {
    // The tag is turned into a staff id first, and the other overload does the rest.
    setDataMapItem(period, periodOffset, staffTable.staffAt(linkTag));
}

void ShopOrderListLayer::requestList(bool) {
    const auto onOrders = [this](json::View data) {
        orderItems_ = readRows(data["order_list"], readOrderAsClass);
        orderTotal_ = 0;
        for (StudentClassItem& order : orderItems_) {
            *orderTotal_ += order.total_price;
            // The cell names the record's coach as the seller.
            order.coach.nickname = order.seller_nickname;
        }
        reloadList();
    };
    api().get_shop_order_income_by_date(staffId_, period_.date_type, periodOffset_, onSuccess(onOrders), this, true);
}

void ShopOrderListLayer::fillList(RefreshListView& list) {
    // Before the first answer the figure is blank; an answer without orders gives 0.00, and orders
    // of 100 and 50.5 give 150.50.
    addFigureRow(list, "总销售业绩", orderTotal_ ? format("%.02f", *orderTotal_) : " ", "元");
    list.pushBackCustomItem(ImageView::create("mini_line_height.png"));
    for (const StudentClassItem& order : orderItems_) {
        auto* cell = RowNode::create<CoachOrderNode>("class_item_bg.png", {width(), 160});
        cell->setClassItem(order);
        list.pushBackCustomItem(ui::listRow(cell));
    }
}
