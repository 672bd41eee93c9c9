#include "screens/Screens.h"

ScreenTable memberScreens() {
    // clang-format off
    return {
    };
    // clang-format on
}
