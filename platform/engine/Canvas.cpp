/*
 * Turns shapes into coloured triangles, which pile up until `clear` and are handed to the renderer
 * together at each `draw`. Splines become chains of segments, and segments and polygons become
 * fans, so `addFan` is the one place that adds triangles and widens the covered area.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>

#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

/// `at` runs from 0 at the first point to the index of the last.
Vec2 splinePoint(const std::vector<Vec2>& points, float tension, float at) {
    // A cubic curve between two neighbouring points: 1.5 is half way from point 1 to point 2.
    // Clamping repeats the end points where a neighbour is lacking, and a tension of 1 makes the
    // tangents zero, which leaves straight lines.
    const int index = static_cast<int>(at);
    const auto point = [&](int offset) { return points[std::clamp(index + offset, 0, int(points.size()) - 1)]; };
    const Vec2 tangentIn = (point(1) - point(-1)) * ((1 - tension) / 2);
    const Vec2 tangentOut = (point(2) - point(0)) * ((1 - tension) / 2);
    const float t = at - index;
    const float rest = 1 - t;
    return point(0) + (point(1) - point(0)) * (t * t * (3 - 2 * t)) + tangentIn * (t * rest * rest) -
           tangentOut * (t * t * rest);
}

}  // namespace

void Canvas::clear() {
    triangles_.clear();
    covered_ = {};
    invalidate();
}

void Canvas::addFan(const std::vector<Vertex>& corners) {
    // Four corners give the triangles 0-1-2 and 0-2-3, so the corners must go round a convex
    // outline in order.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        triangles_.insert(triangles_.end(), {corners[0], corners[i - 1], corners[i]});
    }
    for (const Vertex& corner : corners) covered_ = covered_.united({corner.position - Vec2(1, 1), {2, 2}});
    invalidate();
}

void Canvas::drawSegment(Vec2 from, Vec2 to, float width, Color color) {
    const float length = (to - from).length();
    // Written this way round, the test also turns away a NaN length, besides the zero that would
    // be divided by below.
    if (!(length > 0)) return;
    const Vec2 across = Vec2(from.y - to.y, to.x - from.x) / length;
    const auto band = [&](float inner, Color innerColor, float outer, Color outerColor) {
        addFan({{from + across * inner, innerColor, {}},
                {to + across * inner, innerColor, {}},
                {to + across * outer, outerColor, {}},
                {from + across * outer, outerColor, {}}});
    };
    // A fringe of one point fades out on each side, which smooths the edge.
    const float core = std::max(0.0f, width / 2 - 0.5f);
    // A width of 4 gives a core of 1.5 to each side and a fringe from there to 2.5, half faded at
    // 2, the nominal edge.
    band(-core, color, core, color);
    band(core, color, core + 1, color.withAlpha(0));
    band(-core, color, -core - 1, color.withAlpha(0));
}

void Canvas::fillPolygon(const std::vector<Vec2>& corners, Color color) {
    std::vector<Vertex> vertices;
    for (const Vec2 corner : corners) vertices.push_back({corner, color, {}});
    addFan(vertices);
}

void Canvas::drawSpline(const std::vector<Vec2>& points, float tension, int segments, Color color, float width) {
    if (points.size() < 2 || segments < 1) return;
    // The same number of segments between each two points, so that the line runs through every one of them.
    const int spans = static_cast<int>(points.size()) - 1;
    // Five points and 10 segments give 4 spans of 2, so 8 segments are drawn; with fewer segments
    // than spans, each span still gets one.
    const int perSpan = std::max(1, segments / spans);
    Vec2 from = points.front();
    for (int i = 1; i <= spans * perSpan; ++i) {
        const Vec2 to = splinePoint(points, tension, static_cast<float>(i) / perSpan);
        drawSegment(std::exchange(from, to), to, width, color);
    }
}

void Canvas::draw(Renderer& renderer) {
    renderer.drawTriangles(triangles_, nullptr);
}

}  // namespace engine
