#pragma once

#include "model/People.h"
#include "model/Shop.h"
#include "ui/RowNode.h"

/// A row to choose: a shop, with a radio mark that is set for the current one, or a staff member.
class SelectShopItemNode : public RowNode {
public:
    void initContentView() override;
    void setShopItem(const ShopInfo& shop);
    void setCoachItem(const CoachItem& staff);

private:
    Label* name_ = nullptr;
    ImageView* radio_ = nullptr;
};
