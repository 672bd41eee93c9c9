#pragma once

#include "app/model/Shop.h"

/// Makes it the shop that requests are about and that the session remembers.
void setCurrentShop(const ShopInfo& shop);
/// The entry of the user's shop list, or null.
const ShopInfo* findShop(int shopId);
