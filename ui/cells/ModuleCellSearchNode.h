#pragma once

#include <vector>

#include "model/Catalogue.h"
#include "ui/cells/ModuleCellNode.h"

/// A module among the results of a search: its name, with the characters that matched in red. It takes no touches.
class ModuleCellSearchNode : public ModuleSprite {
public:
    static ModuleCellSearchNode* create() { return engine::create<ModuleCellSearchNode>(); }
    bool init() override;

    void setTitleText(const std::vector<KeywordItem>& keywords);

private:
    StyledText* title_ = nullptr;
};
