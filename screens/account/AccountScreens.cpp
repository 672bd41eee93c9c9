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
