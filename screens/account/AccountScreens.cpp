#include "screens/Screens.h"

ScreenTable accountScreens() {
    // clang-format off
    return {
    };
    // clang-format on
}
