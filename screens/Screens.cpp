/*
 * Looks a screen number up in the area tables; the first match wins.
 */
#include "screens/Screens.h"

ScreenFactory findScreenFactory(LayerPop number) {
    for (auto area : {accountScreens, courseScreens, memberScreens, salesScreens}) {
        for (const ScreenEntry& entry : area()) {
            if (entry.number == number) return entry.create;
        }
    }
    return nullptr;
}
