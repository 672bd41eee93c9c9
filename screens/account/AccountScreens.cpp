#include "screens/Screens.h"
#include "screens/account/ShopCourseListPop.h"
#include "screens/account/HomeLayer.h"
#include "screens/account/LoadShopLayer.h"
#include "screens/account/LoginLayer.h"
#include "screens/account/SelectShopLayer.h"

ScreenTable accountScreens() {
    // clang-format off
    return {
        screen<HomeLayer>(),
        screen<LoadShopLayer>(),
        screen<LoginLayer>(),
        screen<SelectShopLayer>(),
        screen<ShopCourseListPop>(),
    };
    // clang-format on
}
