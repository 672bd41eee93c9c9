/*
 * Declares a stepper that supplies its own layout, title and weight text to StepperNode.
 */
#pragma once

#include "ui/cells/StepperNode.h"

class AddCompanyTextNode;

/// The large stepper of the course editor's cards.
class ClassAddSubtractNode : public StepperNode {
public:
    static constexpr Size usualSize{118, 200};

    void initContentView() override;

private:
    void showTitle(const std::string& caption, const std::string& unit) override;
    std::string weightText(float load) const override;

    // Null until initContentView has run; showTitle needs it.
    AddCompanyTextNode* title_ = nullptr;
};
