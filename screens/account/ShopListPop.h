#pragma once

#include "screens/account/ShopPageLayer.h"

class AddTextFormNode;

/// The user's shops: switches the current one, and adds one while the quota lasts.
class ShopListPop : public ShopPageLayer {
public:
    static const LayerPop number;
    static ShopListPop* create() { return engine::create<ShopListPop>(); }

    bool init() override;
    void viewWillAppear() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// For a user without a shop: loads at once, and the editor leads on to the home screen.
    void setFirstAddShop(bool first);

private:
    void addContent();
    void observeNotifications();
    void parseShopList(json::View data);
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    int remainingShops() const;
    void addShop();
    void updateShopName(const Payload& change);

    AddTextFormNode* currentShopRow_ = nullptr;
    int quota_ = 0;
    bool firstAddShop_ = false;
};
