/*
 * Draws a dot for each page, spaced evenly about the node's origin, as a tinted picture or as a
 * disc built from triangles. Position and size come from one calculation that serves both looks.
 */
#include "platform/engine/widgets/PageIndicator.h"

#include <cmath>
#include <numbers>

#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

constexpr Size discSize{16, 16};

void fillDisc(Renderer& renderer, const Rect& area, Color color) {
    constexpr int sides = 24;
    const auto rim = [&](int corner) {
        const double angle = 2 * std::numbers::pi * corner / sides;
        return Vertex{area.at({0.5 + std::cos(angle) / 2, 0.5 + std::sin(angle) / 2}), color, {}};
    };
    std::vector<Vertex> triangles;
    // A fan of 24 triangles around the centre. The last one ends at corner 24, a full turn, which
    // closes the disc at corner 0.
    for (int i = 0; i < sides; ++i) triangles.insert(triangles.end(), {{area.center(), color, {}}, rim(i), rim(i + 1)});
    renderer.drawTriangles(triangles, nullptr);
}

}  // namespace

void PageIndicator::setLook(Look look) {
    look_ = std::move(look);
    invalidate();
}

void PageIndicator::setPageCount(int count) {
    pageCount_ = count;
    invalidate();
}

void PageIndicator::setCurrentPage(int index) {
    if (std::exchange(currentPage_, index) != index) invalidate();
}

Rect PageIndicator::dotRect(int index) const {
    const Size dot = (look_.dotPicture ? look_.dotPicture->size() : discSize) * look_.dotScale;
    const Vec2 step = look_.vertical ? Vec2(0, -dot.height - look_.spacing) : Vec2(dot.width + look_.spacing, 0);
    // Centres the row: three discs 16 wide with spacing 23 step by 39 and have their centres at
    // -39, 0 and 39. A column's step is negative, so page 0 is on top.
    return {step * (index - (pageCount_ - 1) / 2.0f) - dot.center(), dot};
}

void PageIndicator::draw(Renderer& renderer) {
    for (int index = 0; index < pageCount_; ++index) {
        // An index outside the pages, such as the initial -1, marks no dot.
        const Color color = index == currentPage_ ? look_.selectedColor : look_.dotColor;
        if (const TexturePtr& picture = look_.dotPicture) {
            renderer.drawTexture(*picture, dotRect(index), {{}, picture->size()}, color);
        } else {
            fillDisc(renderer, dotRect(index), color);
        }
    }
}

}  // namespace engine
