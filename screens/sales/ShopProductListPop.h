#pragma once

#include "model/Products.h"
#include "ui/ListLayer.h"

/// The shop's products, on sale or not, under their course types.
class ShopProductListPop : public ListLayer {
public:
    static const LayerPop number;
    static ShopProductListPop* create() { return engine::create<ShopProductListPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    Panel* createTitleLayout(const std::string& text) const;

    std::vector<ProductItem> products_;  ///< By course type, and within one in the server's order.
};
