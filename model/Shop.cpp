/*
 * Reads a shop row into ShopInfo, with its address joined into one line and its managers as nested
 * records. Without a shop id the row is refused before anything else is read.
 */
#include "model/Shop.h"

#include "model/Rows.h"

namespace {

bool readManager(json::View row, MasterInfo& manager) {
    row.read("shop_manager_id", manager.shop_manager_id);
    row.read("account", manager.account);
    row.read("nickname", manager.nickname);
    row.read("avatar", manager.avatar);
    row.read("sex", manager.sex);
    return true;
}

void readAddress(json::View row, std::string& address) {
    // The parts are gathered in locals, so an incomplete address leaves the earlier one whole.
    std::string province, city, district, street;
    // The town belongs to a complete address, but is not shown.
    if (row.read("province", province) && row.read("city", city) && row.read("district", district) && row.has("town") &&
        row.read("address", street)) {
        address = province + "-" + city + "-" + district + "-" + street;
    }
}

}  // namespace

bool readShop(json::View row, ShopInfo& shop) {
    if (!row.read("shop_id", shop.shop_id)) return false;
    row.read("shop_name", shop.shop_name);
    row.read("shop_short_name", shop.shop_short_name);
    row.read("shop_phone", shop.shop_phone);
    row.read("coach_subject", shop.coach_subject);
    row.read("creater_id", shop.creater_id);
    row.read("wx_app_id", shop.wx_app_id);
    readAddress(row, shop.shop_address);
    // An array replaces the whole list, and an empty one clears it; without an array the known
    // managers stay.
    if (const json::View managers = row["shop_manager_list"]; managers.isArray()) {
        shop.shop_manager_list = readRows(managers, readManager);
    }
    return true;
}
