#pragma once

#include "ui/ListLayer.h"

/// The user's account page: leads to the profile and to account security, and signs out.
class AccountManagerPop : public ListLayer {
public:
    static const LayerPop number;
    static AccountManagerPop* create() { return engine::create<AccountManagerPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    Button* addSignOutButton();
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
};
