#pragma once

#include "platform/engine/Geometry.h"

namespace engine {

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  ///< Fractions of the texture, from its top left.
};

}  // namespace engine
