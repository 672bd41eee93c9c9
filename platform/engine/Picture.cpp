/*
 * Draws a picture into a rectangle, either whole or cut into nine slices, and builds the nodes
 * that show pictures. Each axis is cut on its own into three slices, and every row is then
 * combined with every column. The stencil node uses a picture as the mask for its children.
 */
#include "platform/engine/Picture.h"

#include <algorithm>
#include <array>

#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

/// A stretch of one axis, and the stretch of the picture that fills it.
struct Slice {
    float from, to;
    float pictureFrom, pictureTo;
};

// Cuts an axis into cap, middle and cap. Caps keep their size in the picture unless both together
// exceed the length; then they shrink alike and the middle vanishes. With a picture of 30 and a
// middle from 10 to 20, a length of 100 is cut at 10 and 90, a length of 10 at 5 and 5.
std::array<Slice, 3> slice(float length, float pictureLength, float middleStart, float middleLength) {
    // Clamping keeps the middle inside the picture, and its end never before its start.
    const float start = std::clamp(middleStart, 0.0f, pictureLength);
    const float end = std::clamp(middleStart + middleLength, start, pictureLength);
    const float caps = start + pictureLength - end;
    const float capScale = caps > length ? length / caps : 1;
    const float first = start * capScale;
    const float last = length - (pictureLength - end) * capScale;
    // Stretched from pixel centre to pixel centre, the middle takes no colour from the caps.
    const float inset = std::min(0.5f, (end - start) / 2);
    return {{{0, first, 0, start}, {first, last, start + inset, end - inset}, {last, length, end, pictureLength}}};
}

}  // namespace

void drawPicture(Renderer& renderer, Texture& texture, const Stretch& stretch, Size size, Color tint) {
    const Rect area = renderer.snapped({{}, size});
    if (area.empty()) return;
    const Size picture = texture.size();
    if (!stretch.nineSlice || size == picture) return renderer.drawTexture(texture, area, {{}, picture}, tint);

    const Rect middle = stretch.middle.value_or(Rect(picture.center() - Vec2(1, 1), {2, 2}));
    for (const Slice& row : slice(area.height, picture.height, middle.y, middle.height)) {
        for (const Slice& column : slice(area.width, picture.width, middle.x, middle.width)) {
            // Slices are measured downwards from the top, so a row's lower edge lies `row.to`
            // below the area's top.
            const Rect target(area.x + column.from, area.top() - row.to, column.to - column.from, row.to - row.from);
            const Rect source(column.pictureFrom, row.pictureFrom, column.pictureTo - column.pictureFrom,
                              row.pictureTo - row.pictureFrom);
            renderer.drawTexture(texture, target, source, tint);
        }
    }
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = create();
    // On failure nothing needs deleting: the release pool still holds the sprite's only reference.
    return sprite->setPicture(file) ? sprite : nullptr;
}

Sprite* Sprite::createNineSlice(const std::string& file, std::optional<Rect> middle) {
    auto* sprite = create(file);
    if (sprite) sprite->setNineSlice(middle);
    return sprite;
}

StencilClip* StencilClip::create(Sprite* stencil, float alphaThreshold) {
    auto* clip = make<StencilClip>();
    clip->stencil_ = stencil;
    clip->alphaThreshold_ = alphaThreshold;
    return clip;
}

// The stencil is rendered at full opacity, so fading this node fades its children but leaves the
// mask's shape alone. Without a stencil nothing is drawn, children included.
void StencilClip::renderContent(Renderer& renderer, float opacity) {
    if (!stencil_) return;
    renderer.masked(
        alphaThreshold_, [&] { stencil_->render(renderer, 1); }, [&] { Node::renderContent(renderer, opacity); });
}

}  // namespace engine
