#pragma once

#include "screens/account/MeTabLayer.h"
#include "screens/account/StaffHeading.h"

/// A shop manager's "me" tab: the profile, and the ways to the shops and the account.
class ShopSettingsLayer : public MeTabLayer {
public:
    static ShopSettingsLayer* create() { return engine::create<ShopSettingsLayer>(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    Widget* makeHeader();
    Widget* makeRow(const std::string& name, const std::string& title);
    void showProfile() override;

    StaffHeading heading_;
};
