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

bool enterHomeWithShops(json::View rows) {
    const auto& shops = logic().shopList = readRows(rows, readShop);
    if (shops.empty()) return false;
    // A class belongs to its shop: signed in again, its coach goes on with it there. Where the coach has that shop no
    // longer, the class cannot be ended either, and ends on the device as at a sign-out; its rates wait for the shop.
    const int classShop = logic().getClassShop();
    if (classShop > 0 && !findShop(classShop)) logic().leaveClass();
    const ShopInfo* saved = findShop(classShop > 0 ? classShop : api().getShopID());
    setCurrentShop(saved ? *saved : shops.front());
    layers().showLayerWithIndex(HomeLayer::number, true);
    return true;
}
