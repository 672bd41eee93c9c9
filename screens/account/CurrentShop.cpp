#include "screens/account/CurrentShop.h"

#include <algorithm>

#include "screens/Screen.h"

void setCurrentShop(const ShopInfo& shop) {
    api().setShopID(shop.shop_id);
    api().setShopName(shop.shop_name);
    api().setShopShortName(shop.shop_short_name);
    api().setCoachSubject(shop.coach_subject);
}

const ShopInfo* findShop(int shopId) {
    const auto& shops = logic().shopList;
    const auto found = std::ranges::find(shops, shopId, &ShopInfo::shop_id);
    return found == shops.end() ? nullptr : &*found;
}
