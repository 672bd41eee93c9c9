// The user's account, profile and shops.

#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/model/Rows.h"
#include "screens/account/AddShopPop.h"
#include "screens/account/CoachInfoPop.h"
#include "screens/account/CurrentUser.h"
#include "screens/account/SettingCoachNamePop.h"
#include "screens/account/ShopDetailPop.h"
#include "screens/account/ShopListPop.h"
#include "screens/account/ShopMasterListPop.h"
#include "screens/account/SystemPop.h"
#include "tools/drive/Demo.h"

namespace demo {
namespace {

constexpr int shopId = 1;

void loadShops() {
    logic().shopList = readRows(fetch(&ZR::get_shop_list, 1, 0, 0)["rows"], readShop);
}

void openMeTab() {
    layers().showLayerWithIndex(LayerPop_HomeLayer, false);
    logic().jumpModuleAction(ModuleId_me);
}

void openColleague() {
    const CoachItem colleague{.coach_id = 5, .nickname = "赵雅婷", .birthday = "1995-06-18", .sex = Sex_female};
    show<CoachInfoPop>().setCoachItem(colleague, UserType_coach, CoachInfoPop::Mode::plain, false, false);
}

void openManager() {
    loadShops();
    auto& profile = show<CoachInfoPop>();
    profile.setShopId(shopId);
    profile.setCoachItem({.coach_id = 2, .nickname = "林晓雯", .sex = Sex_female}, UserType_manager,
                         CoachInfoPop::Mode::shopManager, true, true);
}

void openNicknameEditor() {
    show<SettingCoachNamePop>().setEditType(0, SettingCoachNamePop::Type::nickname, ZR::getInstance()->getNickname(),
                                            "请输入姓名", notice::updateCoachName, "更改姓名");
}

template <class Page>
void openShopPage() {
    loadShops();
    show<Page>().setShopId(shopId);
}

/// The editors of a shop report to the pages below them.
template <class Editor>
Editor& showAboveShopPages() {
    loadShops();
    show<ShopListPop>();
    show<ShopDetailPop>().setShopId(shopId);
    return show<Editor>();
}

void openShopNameEditor() {
    showAboveShopPages<SettingCoachNamePop>().setEditType(shopId, SettingCoachNamePop::Type::shopName, "青禾健身徐汇店",
                                                          "请输入场馆名称", notice::updateShopName, "场馆名称");
}

void openShopAddressEditor() {
    showAboveShopPages<AddShopPop>().setEditType(shopId, AddShopPop::Mode::address, "上海市-上海市-徐汇区",
                                                 "漕溪北路88号", notice::updateShopAddress, "场馆地址");
}

void openShopPhoneEditor() {
    showAboveShopPages<AddShopPop>().setEditType(shopId, AddShopPop::Mode::phone, "02155550100", "",
                                                 notice::updateShopTelephone, "场馆联系方式");
}

void openNewShop() {
    show<AddShopPop>().setEditType(0, AddShopPop::Mode::newShop, "", "", notice::refreshShopList, "添加新店铺");
}

void openFirstShop() {
    layers().showLayerWithIndex(LayerPop_LoadShopLayer, false)->willDestorty();
    show<ShopListPop>().setFirstAddShop(true);
}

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
