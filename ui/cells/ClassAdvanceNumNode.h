#pragma once

#include "ui/cells/StepperNode.h"

/// The small stepper of the live class's finish list and of the numbered plan cards.
class ClassAdvanceNumNode : public StepperNode {
public:
    static constexpr Size usualSize{134, 80};

    void initContentView() override;

private:
    void showTitle(const std::string& caption, const std::string& unit) override;
    std::string weightText(float load) const override { return format("%.01f", load); }

    Label* title_ = nullptr;
};
