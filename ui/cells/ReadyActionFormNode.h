#pragma once

#include "ui/cells/PlanCardNode.h"

/// The course editor's card of a movement, with large steppers.
class ReadyActionFormNode : public PlanCardNode {
public:
    void initContentView() override;
};
