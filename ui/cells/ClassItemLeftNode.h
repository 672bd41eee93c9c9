#pragma once

#include "ui/cells/ClassSummaryNode.h"

/// A class that has no plan yet. A tap opens its editor.
class ClassItemLeftNode : public ClassSummaryNode {
public:
    void initContentView() override;
    void setClassItem(const StudentClassItem& course);
};
