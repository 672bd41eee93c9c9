#pragma once

#include "model/People.h"
#include "ui/RowNode.h"

class AvatarNode;

/// A row of the staff list: avatar, name, sex and role.
class CoachItemNode : public RowNode {
public:
    void initContentView() override;
    void setCoachItem(const CoachItem& staff);

private:
    AvatarNode* avatar_ = nullptr;
    Label* name_ = nullptr;
    ImageView* sex_ = nullptr;
    Label* role_ = nullptr;
};
