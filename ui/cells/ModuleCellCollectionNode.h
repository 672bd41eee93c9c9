#pragma once

#include <string>
#include <vector>

#include "ui/cells/ModuleCellNode.h"

struct ModuleCellItem {
    ModuleId id = ModuleId_none;
    ModuleType type = ModuleType_none;
    std::string title;
    std::string iconUrl;
    std::string value;
};

/// A titled grid of module icons, four to a row.
class ModuleCellCollectionNode : public Node {
public:
    static ModuleCellCollectionNode* create() { return engine::create<ModuleCellCollectionNode>(); }
    bool init() override;

    void setTitleText(const std::string& text) { title_->setText(text); }
    /// For the cells that are placed from now on.
    void setCallback(const std::string& name, TouchCallback callback);
    /// Replaces the icons, and sets the grid's height. An item without a module id takes no place.
    void setModuleCellInfo(const std::vector<ModuleCellItem>& items);
    /// A hidden cell: a spare one, or a new one.
    ModuleCellNode* getModuleCellNode();

private:
    void placeCell(const ModuleCellItem& item, int index);

    std::vector<ModuleCellNode*> cells_;
    Label* title_ = nullptr;
    Node* divider_ = nullptr;
    float titleHeight_ = 0;
    std::string cellName_;
    TouchCallback callback_;
};
