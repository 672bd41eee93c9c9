#pragma once

#include <string>

// The records of the home screen's tabs (modules).

enum ModuleId : int {
    ModuleId_none = 0,
    ModuleId_workbench = 1,
    ModuleId_students = 2,
    ModuleId_classes = 3,
    ModuleId_me = 4,
    // A shop manager's pages, which have no tab.
    ModuleId_shopHome = 6,
    ModuleId_shopReports = 7,
};

/// Travels with a module id. In a grid of modules only the tappable ones answer a touch.
enum ModuleType : int { ModuleType_none = 0, ModuleType_tappable = 1 };

struct ModuleStatus {
    bool visible = false;
    bool enabled = false;
};

struct ModuleItem {
    ModuleId id = ModuleId_none;
    std::string title;
    std::string shopName;  ///< handed to the tab bar's delegate when the tab is chosen
    std::string normalIcon;
    std::string selectedIcon;
    bool selected = false;  ///< the tab that is chosen first
};
