// The user's account, profile and shops.

#include <string>
#include <utility>

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "model/Rows.h"
#include "screens/account/AddShopPop.h"
#include "screens/account/CoachInfoPop.h"
#include "screens/account/CurrentShop.h"
#include "screens/account/CurrentUser.h"
#include "screens/account/SettingCoachNamePop.h"
#include "screens/account/ShopDetailPop.h"
#include "screens/account/ShopListPop.h"
#include "screens/account/ShopMasterListPop.h"
#include "screens/account/SystemPop.h"
#include "tools/drive/Demo.h"

namespace demo {
namespace {

// Opens the user's account, profile and shop pages. The shop pages rely on logic().shopList, so
// loadShops runs before them, and the shop editors are stacked above the list and the detail page.
// Those editors share one setter that takes an id, a mode, the present text and the notice to
// report with. Staff profiles are fetched by id, while a new shop starts with blank fields.
constexpr int shopId = 1;

void loadShops() {
    logic().shopList = readRows(fetch(&ZR::get_shop_list, 1, 0, 0)["rows"], readShop);
}

void openMeTab() {
    layers().showLayerWithIndex(LayerPop_HomeLayer, false);
    // The home layer is opened first, so the jump to the tab has a layer to act on.
    logic().jumpModuleAction(ModuleId_me);
}

CoachItem staffMember(int staffId) {
    CoachItem staff;
    readStaff(fetch(&ZR::get_staff_info, staffId, std::string(), 0, 0, 0).root(), staff);
    return staff;
}

void openColleague() {
    constexpr int dismissible = 5;
    show<CoachInfoPop>().setCoachItem(staffMember(dismissible), UserType_coach, CoachInfoPop::Mode::plain, false,
                                      false);
}

void openManager() {
    constexpr int manager = 2;
    loadShops();
    const CoachItem staff = staffMember(manager);
    // The shops are loaded and the staff member fetched before the page is shown. The shop is set
    // before the person, so it is known when setCoachItem runs.
    auto& profile = show<CoachInfoPop>();
    profile.setShopId(shopId);
    profile.setCoachItem(staff, UserType_manager, CoachInfoPop::Mode::shopManager, true, true);
}

void openNicknameEditor() {
    // The nickname now in use is passed as the text to edit. The id is 0 here, whereas the shop
    // name editor passes the shop's id.
    show<SettingCoachNamePop>().setEditType(0, SettingCoachNamePop::Type::nickname, ZR::getInstance()->getNickname(),
                                            "请输入姓名", notice::updateCoachName, "更改姓名");
}

template <class Page>
void openShopPage() {
    loadShops();
    show<Page>().setShopId(shopId);
}

/// The editors of a shop report to the pages below them. The shop is as the list gave it.
template <class Editor>
Editor& showAboveShopPages(const ShopInfo*& shop) {
    // The list is loaded before the shop is looked up, because loadShops assigns a new list. The
    // shop goes back through the parameter and the editor through the return value; the caller
    // must test the shop for null.
    loadShops();
    shop = findShop(shopId);
    show<ShopListPop>();
    show<ShopDetailPop>().setShopId(shopId);
    // Shown last, so that the editor lies above both pages.
    return show<Editor>();
}

void openShopNameEditor() {
    const ShopInfo* shop = nullptr;
    auto& editor = showAboveShopPages<SettingCoachNamePop>(shop);
    // When the shop is not found, the editor still appears, but nothing is set in it.
    if (shop) {
        editor.setEditType(shopId, SettingCoachNamePop::Type::shopName, shop->shop_name, "请输入场馆名称",
                           notice::updateShopName, "场馆名称");
    }
}

/// The region, as the picker gives it, and the street of an address "province-city-district-street".
std::pair<std::string, std::string> regionAndStreet(const std::string& address) {
    std::size_t cut = 0;
    for (int part = 0; part < 3; ++part) {
        // Looks for the third hyphen. The first round starts at 0, because cut + 1 would skip the
        // first character; later rounds start just behind the hyphen found before.
        cut = address.find('-', part == 0 ? 0 : cut + 1);
        // With fewer than three hyphens the whole address counts as the region and the street is
        // empty, as for "a-b".
        if (cut == std::string::npos) return {address, ""};
    }
    // For "a-b-c-d-5" the hyphens are found at 1, 3 and 5, which gives the region "a-b-c" and the
    // street "d-5". Further hyphens stay in the street.
    return {address.substr(0, cut), address.substr(cut + 1)};
}

void openShopAddressEditor() {
    const ShopInfo* shop = nullptr;
    auto& editor = showAboveShopPages<AddShopPop>(shop);
    // Returning here also keeps the next line from reading the address through a null pointer.
    if (!shop) return;
    const auto [region, street] = regionAndStreet(shop->shop_address);
    editor.setEditType(shopId, AddShopPop::Mode::address, region, street, notice::updateShopAddress, "场馆地址");
}

void openShopPhoneEditor() {
    const ShopInfo* shop = nullptr;
    auto& editor = showAboveShopPages<AddShopPop>(shop);
    if (shop)
        editor.setEditType(shopId, AddShopPop::Mode::phone, shop->shop_phone, "", notice::updateShopTelephone,
                           "场馆联系方式");
}

void openNewShop() {
    show<AddShopPop>().setEditType(0, AddShopPop::Mode::newShop, "", "", notice::refreshShopList, "添加新店铺");
}

void openFirstShop() {
    // The loading layer gets this call before the shop list opens above it.
    layers().showLayerWithIndex(LayerPop_LoadShopLayer, false)->willDestorty();
    show<ShopListPop>().setFirstAddShop(true);
}

// The sheets at the end create their popups directly and add them as children, while the other
// rows name a screen.
const Area profile{
    {DEMO_SCREEN(AccountManagerPop)},
    {DEMO_SCREEN(AccountManagerSecondPop), "", openAccountSecurity},
    {DEMO_SCREEN(AddQRcodePop)},
    {DEMO_SCREEN(AddShopPop), "", openNewShop},
    {DEMO_SCREEN(AddShopPop), "address", openShopAddressEditor},
    {DEMO_SCREEN(AddShopPop), "phone", openShopPhoneEditor},
    {DEMO_SCREEN(ChangeCallphoneNumPop)},
    {DEMO_SCREEN(ChangePasswordPop)},
    {DEMO_SCREEN(CoachInfoPop), "", [] { openOwnProfile(UserType_coach); }},
    {DEMO_SCREEN(CoachInfoPop), "colleague", openColleague},
    {DEMO_SCREEN(CoachInfoPop), "manager", openManager},
    {DEMO_SCREEN(HomeLayer), "me", openMeTab},
    {DEMO_SCREEN(LoadShopLayer), "firstShop", openFirstShop},
    {DEMO_SCREEN(RegistLayer)},
    {DEMO_SCREEN(ResetPasswordLayer)},
    {DEMO_SCREEN(SettingCoachBirthPop)},
    {DEMO_SCREEN(SettingCoachNamePop), "", openNicknameEditor},
    {DEMO_SCREEN(SettingCoachNamePop), "shop", openShopNameEditor},
    {DEMO_SCREEN(SettingCoachSexPop)},
    {DEMO_SCREEN(ShopDetailPop), "", openShopPage<ShopDetailPop>},
    {DEMO_SCREEN(ShopListPop)},
    {DEMO_SCREEN(ShopMasterListPop), "", openShopPage<ShopMasterListPop>},
    sheet("ClassModelPop", [](Sheet& page) { page.addChild(ClassModelPop::create()); }),
    sheet("SystemPop", [](Sheet& page) { page.addChild(SystemPop::create()); }),
};

}  // namespace
}  // namespace demo
