#pragma once

#include "screens/account/ShopPageLayer.h"

/// The managers of one of the user's shops: opens a manager's profile, or adds one.
class ShopMasterListPop : public ShopPageLayer {
public:
    static const LayerPop number;
    static ShopMasterListPop* create() { return engine::create<ShopMasterListPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setShopId(int id);

private:
    void fillList(RefreshListView& list) override;
    void addManager();
    void openManager(int managerId);

    int shopId_ = 0;
};
