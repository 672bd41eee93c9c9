#pragma once

#include "ui/BaseLayer.h"

/// Account security: the user's phone number, the ways to change it and the password, and signing out.
class AccountManagerSecondPop : public BaseLayer {
public:
    static const LayerPop number;
    static AccountManagerSecondPop* create() { return engine::create<AccountManagerSecondPop>(); }

    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setUserId(int id) { userId_ = id; }

private:
    void addRows();

    int userId_ = 0;
};
