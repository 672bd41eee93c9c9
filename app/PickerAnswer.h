#pragma once

#include <optional>

#include "base/Numbers.h"
#include "platform/engine/NotificationCenter.h"

/// The position that a list picker answered with, when it is one of the `count` that were offered.
inline std::optional<int> pickedIndex(const engine::Payload& answer, std::size_t count) {
    const int index = answer ? zr::leadingInteger(*answer) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= count) return {};
    return index;
}
