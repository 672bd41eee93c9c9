#pragma once

#include "ui/cells/ClassSummaryNode.h"

/// A class with a plan. A tap starts it, and its button opens the editor.
class ClassItemRightNode : public ClassSummaryNode {
public:
    void initContentView() override;
    void setClassItem(const StudentClassItem& course);

private:
    Label* plan_ = nullptr;
};
