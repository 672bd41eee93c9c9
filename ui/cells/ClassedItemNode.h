#pragma once

#include "ui/cells/ClassSummaryNode.h"

/// A class that was held, with its date, its times and its confirmations.
class ClassedItemNode : public ClassSummaryNode {
public:
    void initContentView() override;
    void setClassItem(const StudentClassItem& course);

private:
    void placeDate() { date_->setX(time_->frame().x - 8); }

    Label* time_ = nullptr;
    Label* date_ = nullptr;
    Label* status_ = nullptr;
};
