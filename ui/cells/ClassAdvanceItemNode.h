#pragma once

#include "ui/cells/PlanCardNode.h"

/// The class editor's card of a movement, with a running number and small steppers.
class ClassAdvanceItemNode : public PlanCardNode {
public:
    void initContentView() override;
    void setTitleNum(int number);

private:
    Label* number_ = nullptr;
    Button* deleteButton_ = nullptr;
};
