#pragma once

#include "ui/cells/ClassSummaryNode.h"

/// A class with its begin and its confirmations, and a button to the page of its first student.
class MainClassedItemNode : public ClassSummaryNode {
public:
    void initContentView() override;
    void setStudentClassItem(const StudentClassItem& course);

private:
    void openFirstStudent() const;

    Label* status_ = nullptr;
};
