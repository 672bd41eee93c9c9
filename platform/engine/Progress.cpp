/*
 * Shows part of a picture according to a percentage. The bar draws the picture as usual under a
 * clip, while the radial form builds a fan of triangles round the middle.
 */
#include "platform/engine/Progress.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/render/Renderer.h"

namespace engine {

void Progress::setPercent(float percent) {
    // NaN fails the comparison and so becomes 0.
    percent_ = percent > 0 ? std::min(percent, 100.0f) : 0;
    invalidate();
}

ProgressBar* ProgressBar::create(const std::string& picture) {
    auto* bar = make<ProgressBar>();
    bar->setPicture(picture);
    return bar;
}

void ProgressBar::draw(Renderer& renderer) {
    // The clip lasts as long as this local, so it must outlive the drawing below.
    const Renderer::Clipped clipped(renderer, {0, 0, width() * percent() / 100, height()});
    Progress::draw(renderer);
}

RadialProgress* RadialProgress::create(const std::string& picture, Turn turn) {
    auto* progress = make<RadialProgress>();
    progress->setPicture(picture);
    progress->turn_ = turn;
    return progress;
}

void RadialProgress::draw(Renderer& renderer) {
    if (!texture()) return;
    const auto vertexAt = [this](Vec2 fractions) {
        // Texture rows count from the top, so the vertical fraction is flipped.
        return Vertex{size().at(fractions), color(), {fractions.x, 1 - fractions.y}};
    };
    const auto onEdge = [&](float eighths) {
        const float angle = eighths * std::numbers::pi_v<float> / (turn_ == Turn::clockwise ? 4 : -4);
        const Vec2 ray(std::sin(angle), std::cos(angle));
        // Dividing by the larger component carries the ray to the border: one eighth clockwise
        // gives equal components, hence (0.5, 0.5) from the middle, the top right corner.
        return vertexAt(anchor::middle + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };

    // No eighth of a turn goes round a corner of the picture.
    const float eighths = percent() * 8 / 100;
    std::vector<Vertex> triangles;
    // 30 percent is 2.4 eighths: three triangles, ending at 1, 2 and 2.4.
    for (float from = 0; from < eighths; ++from) {
        triangles.insert(triangles.end(),
                         {vertexAt(anchor::middle), onEdge(from), onEdge(std::min(from + 1, eighths))});
    }
    renderer.drawTriangles(triangles, texture().get());
}

}  // namespace engine
