#pragma once

// The table of screens by number, in one piece for each area.

#include <vector>

#include "app/ScreenRoles.h"
#include "ui/LayerMgr.h"

struct ScreenEntry {
    LayerPop number;
    ScreenFactory create;
};
using ScreenTable = std::vector<ScreenEntry>;

/// The entry of a class that has a `number` and a `create()`.
template <class Screen>
ScreenEntry screen() {
    return {Screen::number, []() -> BaseLayer* { return Screen::create(); }};
}

/// What start-up hands the screen manager.
ScreenFactory findScreenFactory(LayerPop number);

ScreenTable accountScreens();
ScreenTable courseScreens();
ScreenTable memberScreens();
ScreenTable salesScreens();
