/*
 * Gives each account screen class its number and lists the classes in the table that
 * findScreenFactory searches. A new screen needs its header included, its number defined and an
 * entry in the table. The lookup is handed over in JNI_OnLoad, after the library's static
 * initialisers have run, so the numbers are set before the table is read through it.
 */
#include "app/LayerPop.h"
#include "screens/Screens.h"
#include "screens/account/AccountManagerPop.h"
#include "screens/account/AccountManagerSecondPop.h"
#include "screens/account/AddQRcodePop.h"
#include "screens/account/AddShopPop.h"
#include "screens/account/ChangeCallphoneNumPop.h"
#include "screens/account/ChangePasswordPop.h"
#include "screens/account/CoachInfoLayer.h"
#include "screens/account/CoachInfoPop.h"
#include "screens/account/EmployeeListMgrLayer.h"
#include "screens/account/HomeLayer.h"
#include "screens/account/LoadShopLayer.h"
#include "screens/account/LoginLayer.h"
#include "screens/account/RegistLayer.h"
#include "screens/account/ResetPasswordLayer.h"
#include "screens/account/SelectShopLayer.h"
#include "screens/account/SettingCoachBirthPop.h"
#include "screens/account/SettingCoachNamePop.h"
#include "screens/account/SettingCoachSexPop.h"
#include "screens/account/ShopCoachInfoPop.h"
#include "screens/account/ShopCourseListPop.h"
#include "screens/account/ShopDetailPop.h"
#include "screens/account/ShopListPop.h"
#include "screens/account/ShopMasterListPop.h"

// The number of each screen of this area.
const LayerPop AccountManagerPop::number = LayerPop_AccountManagerPop;
// The class only declares its number, so it needs exactly one definition in the program, and this
// is the place for it. Other screens open it by this constant.
const LayerPop AccountManagerSecondPop::number = LayerPop_AccountManagerSecondPop;
const LayerPop AddQRcodePop::number = LayerPop_AddQRcodePop;
const LayerPop AddShopPop::number = LayerPop_AddShopPop;
const LayerPop ChangeCallphoneNumPop::number = LayerPop_ChangeCallphoneNumPop;
const LayerPop ChangePasswordPop::number = LayerPop_ChangePasswordPop;
// CoachInfoLayer and CoachInfoPop are separate classes with separate numbers. Swapping the two
// constants would still compile but open the wrong screen.
const LayerPop CoachInfoLayer::number = LayerPop_CoachInfoLayer;
const LayerPop CoachInfoPop::number = LayerPop_CoachInfoPop;
const LayerPop EmployeeListMgrLayer::number = LayerPop_EmployeeListMgrLayer;
const LayerPop HomeLayer::number = LayerPop_HomeLayer;
const LayerPop LoadShopLayer::number = LayerPop_LoadShopLayer;
const LayerPop LoginLayer::number = LayerPop_LoginLayer;
const LayerPop RegistLayer::number = LayerPop_RegistLayer;
const LayerPop ResetPasswordLayer::number = LayerPop_ResetPasswordLayer;
const LayerPop SelectShopLayer::number = LayerPop_SelectShopLayer;
const LayerPop SettingCoachBirthPop::number = LayerPop_SettingCoachBirthPop;
const LayerPop SettingCoachNamePop::number = LayerPop_SettingCoachNamePop;
const LayerPop SettingCoachSexPop::number = LayerPop_SettingCoachSexPop;
const LayerPop ShopCoachInfoPop::number = LayerPop_ShopCoachInfoPop;
const LayerPop ShopCourseListPop::number = LayerPop_ShopCourseListPop;
const LayerPop ShopDetailPop::number = LayerPop_ShopDetailPop;
const LayerPop ShopListPop::number = LayerPop_ShopListPop;
const LayerPop ShopMasterListPop::number = LayerPop_ShopMasterListPop;

// Builds a new table on each call. A lookup of ChangePasswordPop::number, for example, stops at
// that class's entry and returns the function that calls its create(). Order matters only if two
// entries share a number: the earlier one wins, and this area is searched before the others. A
// class left out still compiles, but its number finds no factory unless another area lists it.
ScreenTable accountScreens() {
    // clang-format off
    return {
        screen<AccountManagerPop>(),
        screen<AccountManagerSecondPop>(),
        screen<AddQRcodePop>(),
        screen<AddShopPop>(),
        screen<ChangeCallphoneNumPop>(),
        screen<ChangePasswordPop>(),
        screen<CoachInfoPop>(),
        screen<CoachInfoLayer>(),
        screen<EmployeeListMgrLayer>(),
        screen<HomeLayer>(),
        screen<LoadShopLayer>(),
        screen<LoginLayer>(),
        screen<RegistLayer>(),
        screen<ResetPasswordLayer>(),
        screen<SelectShopLayer>(),
        screen<SettingCoachBirthPop>(),
        screen<SettingCoachNamePop>(),
        screen<SettingCoachSexPop>(),
        screen<ShopCoachInfoPop>(),
        screen<ShopCourseListPop>(),
        screen<ShopDetailPop>(),
        screen<ShopListPop>(),
        screen<ShopMasterListPop>(),
    };
    // clang-format on
}
