#include "screens/Screens.h"
#include "screens/members/HistoryInfoPop.h"

ScreenTable memberScreens() {
    // clang-format off
    return {
        screen<HistoryInfoPop>(),
    };
    // clang-format on
}
