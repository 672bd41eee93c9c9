#pragma once

#include <string>
#include <vector>

#include "base/Json.h"

// The records of the user's shops.

/// A manager of a shop.
struct MasterInfo {
    int shop_manager_id = 0;
    std::string account;
    std::string nickname;
    std::string avatar;  ///< URL
    int sex = 0;
};

struct ShopInfo {
    int shop_id = 0;
    std::string shop_name;
    std::string shop_short_name;
    std::string shop_address;  ///< "province-city-district-street"
    std::string shop_phone;
    std::string coach_subject;
    int creater_id = 0;  ///< the user who created the shop
    std::string wx_app_id;
    std::vector<MasterInfo> shop_manager_list;
};

/// A row of the shop list; false without "shop_id". An address is taken only when it is complete.
bool readShop(json::View row, ShopInfo& shop);
