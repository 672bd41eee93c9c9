/*
 * Builds one numbered row per manager of the chosen shop, then a filler with an add button. The
 * page keeps the shop's id and no copy of its data: filling, adding and opening each look the shop
 * up again, so they do nothing when it can't be found. Taps come back through the touch handler
 * and are told apart by button name.
 */
#include "screens/account/ShopMasterListPop.h"

#include <algorithm>

#include "base/Numbers.h"
#include "screens/Screen.h"
#include "screens/account/CoachInfoPop.h"
#include "screens/account/CurrentShop.h"
#include "screens/members/AddUserPop.h"

bool ShopMasterListPop::init() {
    if (!ShopPageLayer::init()) return false;
    addList(contentFrame())->setItemsMargin(20);
    observe(notice::refreshMasterList, [this] { reloadList(); });
    return true;
}

// The id is 0 until this is called, so whoever opens the page has to call it to choose the shop.
void ShopMasterListPop::setShopId(int id) {
    shopId_ = id;
    reloadList();
}

void ShopMasterListPop::fillList(RefreshListView& list) {
    const ShopInfo* shop = findShop(shopId_);
    if (!shop) return;
    for (const MasterInfo& manager : shop->shop_manager_list) {
        // Numbered by what the list already holds: with two rows in place, the next is 店长3. The
        // filler therefore has to come last.
        const std::string title = format("店长%d", list.itemCount() + 1);
        list.pushBackCustomItem(settingsRow("shop_list", manager.shop_manager_id, title, manager.nickname, true));
    }
    addFillerButton(addFiller(list, "input_white_bg.png"), "add_master", "play_icon.png", "添加店长");
}

void ShopMasterListPop::touchEvent(Node* sender, TouchPhase phase) {
    ShopPageLayer::touchEvent(sender, phase);
    const std::string name = ui::tappedName(sender, phase);
    if (name == "add_master") addManager();
    if (name != "shop_list") return;
    // The manager's id is read from text attached to the tapped button; without it the tap does
    // nothing.
    if (const auto* id = sender->userObject<std::string>()) openManager(zr::leadingInteger(*id));
}

void ShopMasterListPop::addManager() {
    // The shop is looked up first, so that no wizard opens for one that can't be found.
    auto* wizard = findShop(shopId_) ? layers().open<AddUserPop>() : nullptr;
    if (!wizard) return;
    wizard->setType(EnrolType::manager);
    wizard->setShopId(shopId_);
}

void ShopMasterListPop::openManager(int managerId) {
    const ShopInfo* shop = findShop(shopId_);
    if (!shop) return;
    // The shop data may have changed since the row was built; a manager who is no longer listed
    // opens nothing.
    const auto manager = std::ranges::find(shop->shop_manager_list, managerId, &MasterInfo::shop_manager_id);
    auto* profile = manager == shop->shop_manager_list.end() ? nullptr : layers().open<CoachInfoPop>();
    if (!profile) return;
    const CoachItem person{.coach_id = managerId,
                           .account = manager->account,
                           .nickname = manager->nickname,
                           .avatar = manager->avatar,
                           .sex = manager->sex};
    profile->setShopId(shopId_);
    profile->setCoachItem(person, UserType_manager, CoachInfoPop::Mode::shopManager, true, true);
}
