#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/Products.h"
#include "ui/ListLayer.h"

/// All orders of the shop under their dates, page by page, where the manager confirms those that wait.
class OrderListMgrLayer : public ListLayer {
public:
    static const LayerPop number;
    static OrderListMgrLayer* create() { return engine::create<OrderListMgrLayer>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    /// With `replace`, the orders that are held go once the reply is there.
    void requestOrders(int limit, int offset, bool replace);
    int heldCount() const;
    OrderItem* findOrder(int id);
    void onOrderChanged(const Payload& orderId);
    void confirmOrder(int id);

    /// By date of purchase, the newest first.
    using Groups = std::map<std::string, std::vector<OrderItem>, std::greater<>>;
    /// Adds the orders to their dates; an order that is held already is refreshed in its place.
    static void merge(Groups& groups, std::vector<OrderItem>& orders);

    Groups groups_;
};
