/*
 * Lists three texts of one shop and opens its managers from any of the rows. Only the shop's id is
 * kept: fillList looks the shop up anew on each reload, so a change notice needs no more than a
 * reload.
 */
#include "screens/account/ShopDetailPop.h"

#include "screens/Screen.h"
#include "screens/account/CurrentShop.h"
#include "screens/account/ShopMasterListPop.h"

bool ShopDetailPop::init() {
    if (!ShopPageLayer::init()) return false;
    addList(contentFrame());
    for (const char* change :
         {notice::refreshMasterList, notice::updateShopName, notice::updateShopAddress, notice::updateShopTelephone}) {
        observe(change, [this] { reloadList(); });
    }
    return true;
}

void ShopDetailPop::setShopId(int id) {
    shopId_ = id;
    reloadList();
}

void ShopDetailPop::fillList(RefreshListView& list) {
    const ShopInfo* shop = findShop(shopId_);
    // The list stays empty while the id matches no shop, as may be the case before setShopId.
    if (!shop) return;
    list.pushBackCustomItem(settingsRow("shop_name", shopId_, "场馆名称", shop->shop_name, false));
    list.pushBackCustomItem(settingsRow("shop_address", shopId_, "场馆地址", shop->shop_address, false));
    list.pushBackCustomItem(settingsRow("shop_telephone", shopId_, "场馆联系方式", shop->shop_phone, false));
}

void ShopDetailPop::touchEvent(Node* sender, TouchPhase phase) {
    ShopPageLayer::touchEvent(sender, phase);
    // The prefix covers the names of all three rows. The shop is looked up again, since it may
    // have gone from the list since the rows were drawn.
    if (!ui::tappedName(sender, phase).starts_with("shop_") || !findShop(shopId_)) return;
    if (auto* managers = layers().open<ShopMasterListPop>()) managers->setShopId(shopId_);
}
