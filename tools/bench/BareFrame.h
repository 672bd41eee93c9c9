#pragma once

#include <functional>
#include <vector>

#include "platform/engine/render/Vertex.h"

/// The triangles that the engine drew in one frame, drawn again by bare GL: one texture, one shader, one call.
class BareFrame {
public:
    /// Overhears the engine's GL calls while `drawFrame` runs.
    BareFrame(const std::function<void()>& drawFrame, engine::Size pixels);

    void draw() const;
    std::size_t quads() const { return vertices_.size() / 6; }

private:
    std::vector<engine::Vertex> vertices_;
    engine::Size pixels_;
    unsigned program_ = 0;
    unsigned texture_ = 0;
};
