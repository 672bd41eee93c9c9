#pragma once

#include "ui/ListLayer.h"

/// The list of the user's shops that drops over the home screen's tab, for switching the current one.
class SelectShopLayer : public ListLayer {
public:
    static const LayerPop number;
    static SelectShopLayer* create() { return engine::create<SelectShopLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void dismiss();
};
