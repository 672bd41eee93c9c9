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
    const ShopInfo* saved = findShop(api().getShopID());
    setCurrentShop(saved ? *saved : shops.front());
    layers().showLayerWithIndex(HomeLayer::number, true);
    return true;
}
