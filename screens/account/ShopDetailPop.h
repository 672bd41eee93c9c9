#pragma once

#include "screens/account/ShopPageLayer.h"

/// The name, address and phone number of one of the user's shops. Every row leads to its managers.
class ShopDetailPop : public ShopPageLayer {
public:
    static const LayerPop number;
    static ShopDetailPop* create() { return engine::create<ShopDetailPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setShopId(int id);

private:
    void fillList(RefreshListView& list) override;

    int shopId_ = 0;
};
