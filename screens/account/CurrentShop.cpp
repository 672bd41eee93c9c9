#include "screens/account/CurrentShop.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/account/HomeLayer.h"

void setCurrentShop(const ShopInfo& shop) {
    api().setCurrentShop(shop.shop_id, shop.shop_name, shop.shop_short_name, shop.coach_subject);
}

ShopInfo* findShop(int shopId) {
    auto& shops = logic().shopList;
    const auto found = std::ranges::find(shops, shopId, &ShopInfo::shop_id);
    return found == shops.end() ? nullptr : &*found;
}

namespace {

/// The heart rates kept for another shop of the user can never go. A list without a shop says nothing of the user's
/// shops: it lets nobody in.
void tellTheClassOf(const std::vector<ShopInfo>& shops) {
    if (shops.empty()) return;
    std::vector<int> ids;
    for (const ShopInfo& shop : shops) ids.push_back(shop.shop_id);
    logic().taughtClass().shopsListed(ids);
}

}  // namespace

const std::vector<ShopInfo>& keepShopList(json::View rows) {
    const auto& shops = logic().shopList = readRows(rows, readShop);
    tellTheClassOf(shops);
    return shops;
}

bool enterHomeWithShops(json::View rows) {
    const auto& shops = logic().shopList = readRows(rows, readShop);
    if (shops.empty()) return false;
    // A class belongs to its shop: signed in again, its coach goes on with it there. Where the coach has that shop no
    // longer, the class cannot be ended either, and ends on the device as at a sign-out; its rates are given up with
    // the others of that shop, and the coach is told.
    const int classShop = logic().getClassShop();
    const ShopInfo* saved = findShop(classShop > 0 ? classShop : api().getShopID());
    // First the shop, so that none of the lost shop's rates goes out in a session of it.
    setCurrentShop(saved ? *saved : shops.front());
    if (classShop > 0 && !findShop(classShop)) logic().leaveClass();
    tellTheClassOf(shops);
    layers().showLayerWithIndex(HomeLayer::number, true);
    return true;
}
