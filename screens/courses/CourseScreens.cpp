#include "screens/Screens.h"

ScreenTable courseScreens() {
    // clang-format off
    return {
    };
    // clang-format on
}
