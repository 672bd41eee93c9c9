#pragma once

#include "ui/cells/MovementRowNode.h"

/// A movement in the new course popup, on one line.
class ClassItemNode : public MovementRowNode {
public:
    void initContentView() override;
};
