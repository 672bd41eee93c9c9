#pragma once

#include "model/Body.h"
#include "ui/RowNode.h"

/// One measurement in a member's history: its running number, weight, body fat and date.
class BodyDataItemNode : public RowNode {
public:
    void initContentView() override;
    void setBodyDataItem(const BodyDataItem& data, int number);

private:
    Label* number_ = nullptr;
    Label* weight_ = nullptr;
    Label* weightUnit_ = nullptr;
    Label* bodyFat_ = nullptr;
    Label* date_ = nullptr;
};
