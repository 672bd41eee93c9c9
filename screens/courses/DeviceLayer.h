#pragma once

#include <map>
#include <string>

#include "ui/ListLayer.h"

class AddTextFormNode;

/// The heart-rate devices in reach. A tap connects one, and the screen closes once a device is connected.
class DeviceLayer : public ListLayer {
public:
    static const LayerPop number;
    static DeviceLayer* create() { return engine::create<DeviceLayer>(); }
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// Returns its lower edge.
    float addHeader();
    void updateList();
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void receiveDevice();
    void leave();

    AddTextFormNode* currentDevice_ = nullptr;
    Label* searchingHint_ = nullptr;
    /// What the rows show. They are rebuilt only when it changes, so that no row goes from under a finger.
    std::map<std::string, std::string> devices_;
    std::string connectedName_;
};
