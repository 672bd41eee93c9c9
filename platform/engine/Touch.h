#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

enum class TouchPhase { began, moved, ended, cancelled };

/// The one finger, in the scene's coordinates.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    /// Differs from event to event. Stacked widgets each hand the same event up; by this an ancestor acts on it once.
    std::uint64_t serial = 0;

    Vec2 delta() const { return location - previousLocation; }
};

/// The sender is a widget, or a plain node that stands in for one.
using TouchCallback = std::function<void(Node* sender, TouchPhase phase)>;

}  // namespace engine
