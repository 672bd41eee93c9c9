#pragma once

#include "model/Courses.h"
#include "ui/RowNode.h"

/// One order, as `readOrderAsClass` reads it: the package and its price over one of two sets of details.
class CoachOrderNode : public RowNode {
public:
    void initContentView() override;
    /// For a list of sales: buyer, date of purchase and seller.
    void setClassItem(const StudentClassItem& order);
    /// For the orders of one package: expiry and lessons bought.
    void setClassItemForCoach(const StudentClassItem& order);

private:
    void showPackage(const StudentClassItem& order);

    Label* name_ = nullptr;
    Label* buyer_ = nullptr;
    Label* date_ = nullptr;
    Label* seller_ = nullptr;
    ImageView* arrow_ = nullptr;
    StyledText* price_ = nullptr;
    StyledText* lessons_ = nullptr;
};
