#pragma once

#include <map>
#include <string>

#include "model/Modules.h"
#include "ui/BaseNode.h"

/// Hears which module the tab bar wants shown.
class ModuleListDelegate {
public:
    /// `requested` is false for the choice that the bar makes by itself when it enters the scene.
    virtual void callbackModuleId(ModuleId, const std::string& /*shopName*/, bool /*requested*/) {}

protected:
    ~ModuleListDelegate() = default;
};

/// The home screen's tab bar, with its origin at its bottom left corner. Making one fills `LogicMgr`'s module list;
/// each time it enters the scene it builds its tabs from that list and selects the first.
class ModuleListNode : public BaseNode {
public:
    static ModuleListNode* create() { return engine::create<ModuleListNode>(); }
    bool init() override;
    void onEnter() override;

    /// Not owned.
    void setModuleListDelegate(ModuleListDelegate* delegate) { delegate_ = delegate; }

    void startLoadModule(bool requested);
    void selectButton(Button* tab, bool requested);
    /// Tells the delegate and leaves the tabs as they are.
    void selectModule(ModuleId id, bool requested);
    void selectModuleWithId(const Payload& id);

private:
    Button* addTab(const ModuleItem& module, int index, float x);
    void scrollToTab(const Button& tab, int count);
    void touchEvent(Node* sender, TouchPhase phase);

    ImageView* indicator_ = nullptr;
    engine::ScrollView* scroller_ = nullptr;
    Button* selectedTab_ = nullptr;
    ModuleListDelegate* delegate_ = nullptr;
    std::map<ModuleId, Button*> tabs_;
};
