#pragma once

#include "ui/cells/ClassSummaryNode.h"

/// A class with its students' pictures, its begin, and how it stands: confirmed, unplanned, ahead or overdue.
class MainStudentItemNode : public ClassSummaryNode {
public:
    void initContentView() override;
    void setStudentClassItem(const StudentClassItem& course);

private:
    std::pair<std::string, Color> status() const;

    Label* begin_ = nullptr;
    Label* status_ = nullptr;
};
