/*
 * Loads orders in pages, keeps them grouped by purchase date and builds the list from those
 * groups. Replies to a pull or to the layer's appearing are merged into the groups by order id,
 * whereas a notice that a held order has changed reloads everything held and replaces it. Taps
 * carry only an id, and the order is looked up in groups_ when it is needed, because a reply can
 * move or replace it in between.
 */
#include "screens/sales/OrderListMgrLayer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Numbers.h"
#include "screens/Screen.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "ui/cells/OrderItemNode.h"

namespace {

constexpr int pageSize = 20;

}  // namespace

bool OrderListMgrLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::orders));
    addList(contentFrame(), Pull::bottom);
    loadPop();
    observe(notice::refreshProductList, [this](const Payload& orderId) { onOrderChanged(orderId); });
    return true;
}

void OrderListMgrLayer::requestList(bool pulled) {
    // The offset counts orders, not pages: with 40 held, a pull asks for 20 from offset 40. Any
    // other request asks for the first 20 again, and merging keeps them from appearing twice.
    requestOrders(pageSize, pulled ? heldCount() : 0, false);
}

void OrderListMgrLayer::requestOrders(int limit, int offset, bool replace) {
    // Grouped on the network thread too, where the held orders are none of its business: a reply of many orders of a
    // day would otherwise cost the main thread a search for each.
    const auto group = [](json::View data) {
        std::vector<OrderItem> orders = readRows(data["rows"], readOrder);
        Groups groups;
        merge(groups, orders);
        return groups;
    };
    const auto take = [this, replace](Groups& groups) {
        if (replace) groups_.clear();
        if (groups_.empty()) {
            // A replacing request always lands here, having just cleared the groups, and takes the
            // reply's groups over whole.
            groups_.swap(groups);
        } else {
            for (auto& [date, orders] : groups) merge(groups_, orders);
        }
        reloadList();
    };
    api().get_student_order_list(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, limit, offset, onRead<Groups>(group, take), this, true);
}

void OrderListMgrLayer::merge(Groups& groups, std::vector<OrderItem>& orders) {
    // The place of each order held in a group, found once for the group.
    std::map<std::string_view, std::unordered_map<int, std::size_t>> places;
    for (OrderItem& order : orders) {
        const auto date = groups.try_emplace(order.purchase_date).first;
        std::vector<OrderItem>& group = date->second;
        // The view must be of the key inside `groups`, which a map keeps in place as dates are
        // added. A view of the order's own date would lose its text when the order is moved.
        const auto [held, isFirst] = places.try_emplace(date->first);
        if (isFirst) {
            for (std::size_t place = 0; place < group.size(); ++place) {
                held->second.try_emplace(group[place].student_order_id, place);
            }
        }
        // The place is claimed before the order is appended: in a group of 3 a new order gets
        // place 3, which push_back then fills. The two must stay together.
        const auto [place, isNew] = held->second.try_emplace(order.student_order_id, group.size());
        if (isNew) {
            group.push_back(std::move(order));
            continue;
        }
        OrderItem& refreshed = group[place->second];
        // The new order overwrites the held one, except for the three members copied back below.
        const OrderItem earlier = std::exchange(refreshed, std::move(order));
        refreshed.finished_course = earlier.finished_course;
        refreshed.coach = earlier.coach;
        refreshed.student = earlier.student;
    }
}

int OrderListMgrLayer::heldCount() const {
    std::size_t count = 0;
    for (const auto& [date, orders] : groups_) count += orders.size();
    return static_cast<int>(count);
}

OrderItem* OrderListMgrLayer::findOrder(int id) {
    for (auto& [date, orders] : groups_) {
        const auto found = std::ranges::find(orders, id, &OrderItem::student_order_id);
        // The pointer goes into a group's vector, so it holds only until the groups are next
        // merged or cleared.
        if (found != orders.end()) return &*found;
    }
    return nullptr;
}

void OrderListMgrLayer::onOrderChanged(const Payload& orderId) {
    const int id = zr::leadingInteger(orderId.value_or(""));
    if (id <= 0 || !findOrder(id)) return;
    // Asks for as many orders as are held, so that a manager who has pulled in 60 gets 60 back and
    // not just the first page.
    requestOrders(heldCount(), 0, true);
    post(notice::refreshTipsMessage);
}

void OrderListMgrLayer::fillList(RefreshListView& list) {
    setNoDataTipsVisible(groups_.empty());
    for (const auto& [date, orders] : groups_) {
        auto* title = Panel::create({width(), 60});
        ui::addLabel(title, date, style::body, anchor::middleLeft, {26, 30});
        list.pushBackCustomItem(title);
        for (const OrderItem& order : orders) {
            auto* cell = RowNode::create<OrderItemNode>("class_item_bg.png", {width(), 140});
            cell->setOrderItem(order);
            cell->setValueCallback("confirm", touchHandler());
            // The order's id becomes the row's tag, which onRowSelected turns back into an order.
            list.pushBackCustomItem(ui::listRow(cell, order.student_order_id));
        }
    }
}

void OrderListMgrLayer::onRowSelected(RefreshListView& list) {
    const OrderItem* order = list.selectedCell() ? findOrder(list.selectedTag()) : nullptr;
    if (!order) return;
    if (auto* form = layers().open<AddUserBuyCoursePop>()) form->setOrderInfo(*order);
}

void OrderListMgrLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "confirm") {
        // The id is copied now, since the list may be rebuilt, and the tapped node replaced,
        // before the question is answered.
        const auto send = [this, id = sender->tag()] { confirmOrder(id); };
        confirm("确定当前订单生效吗？", send, "订单确认");
    }
}

void OrderListMgrLayer::confirmOrder(int id) {
    if (id <= 0) return;
    const auto onConfirmed = onSuccess([this, id] {
        // The status is set on the held order instead of asking for the list again. The order is
        // searched for afresh, as it may have gone while the request ran.
        if (OrderItem* order = findOrder(id)) order->student_order_status = OrderStatus_effective;
        post(notice::refreshTipsMessage);
        reloadList();
    });
    api().confirm_student_order(id, onConfirmed, this, true);
}
