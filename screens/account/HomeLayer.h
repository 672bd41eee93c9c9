#pragma once

#include <map>

#include "app/ScreenRoles.h"
#include "ui/BaseLayer.h"
#include "ui/ModuleListNode.h"

class ClassesLayer;

/// Where a signed-in user works: the current shop's name on top, the tab bar below, and one of four tabs between them.
class HomeLayer : public BaseLayer, public ModuleListDelegate, public HomeRole {
public:
    static const LayerPop number;
    static HomeLayer* create() { return engine::create<HomeLayer>(); }

    bool init() override;
    void onEnter() override;
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void callbackModuleId(ModuleId id, const std::string& name, bool reload) override;
    bool isVisibleWithModuleId(ModuleId id) override;
    BaseLayer* getLayerWithModuleId(ModuleId id) const;
    /// Shows that tab alone and returns it.
    BaseLayer* layerVisibleWithModuleId(ModuleId id, bool reload);

private:
    void observeNotifications();
    void addTabBar();
    void initModuleLayer();
    void addModuleLayer(ModuleId id, BaseLayer* layer);
    void setUpBarFor(ModuleId id);
    void chooseShop();
    void showCourseView(bool calendar);
    void markCourseView();

    void updateHomeTitle();
    void selectNewShopID();
    void refreshAvatar();
    void updateUserAvatar();

    ModuleListNode* tabBar_ = nullptr;
    Node* container_ = nullptr;
    ClassesLayer* classes_ = nullptr;
    std::map<ModuleId, BaseLayer*> modules_;
};
