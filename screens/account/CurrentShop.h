#pragma once

#include <vector>

#include "model/Shop.h"

/// Makes it the shop that requests are about and that the session remembers.
void setCurrentShop(const ShopInfo& shop);
/// The entry of the user's shop list, or null.
ShopInfo* findShop(int shopId);
/// Takes the rows as the user's shops. The heart rates kept for another shop of the user can then never go.
const std::vector<ShopInfo>& keepShopList(json::View rows);
/// Takes the rows as the user's shops and opens the home screen for the remembered one, or else the first. False, and
/// no screen opens, when there is none.
bool enterHomeWithShops(json::View rows);
