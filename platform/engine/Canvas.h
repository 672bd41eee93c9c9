#pragma once

#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/render/Vertex.h"

namespace engine {

/// Vector drawing. Shapes pile up, in the node's own coordinates, until `clear`.
class Canvas : public Node {
public:
    static Canvas* create() { return make<Canvas>(); }

    void clear();
    void drawSegment(Vec2 from, Vec2 to, float width, Color color);
    /// The polygon must be convex.
    void fillPolygon(const std::vector<Vec2>& corners, Color color);
    /// A cardinal spline through the points, as so many segments. Tension 0 is round, 1 straight.
    void drawSpline(const std::vector<Vec2>& points, float tension, int segments, Color color, float width = 2);
    bool empty() const { return triangles_.empty(); }

protected:
    void draw(Renderer& renderer) override;
    Rect drawnRect() const override { return covered_; }

private:
    void addFan(const std::vector<Vertex>& corners);

    std::vector<Vertex> triangles_;
    Rect covered_;
};

}  // namespace engine
