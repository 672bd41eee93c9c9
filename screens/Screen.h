#pragma once

// What the source of every screen needs.

#include "api/ZR.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/Text.h"
#include "model/Rows.h"
#include "ui/LayerMgr.h"

using engine::post;

inline ZR& api() {
    return *ZR::getInstance();
}
