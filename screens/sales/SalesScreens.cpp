#include "screens/Screens.h"

ScreenTable salesScreens() {
    // clang-format off
    return {
    };
    // clang-format on
}
