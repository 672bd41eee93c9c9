#pragma once

#include "ui/cells/ClassCardNode.h"

/// The plain card of a class, with an arrow.
class ClassItemMiddleNode : public ClassCardNode {
public:
    void initContentView() override { addContent(); }
};
