/*
 * Packs glyphs and small pictures into one square GL texture, in shelves that fill from left to
 * right and are stacked from row 0 on. Both kinds go through the same step, which finds room and
 * uploads the pixels; glyphs are also remembered by character, size and font. Room is never given
 * back singly: once there is none, callers get nothing until the atlas is cleared, which voids
 * every place handed out before. The GL context must be current throughout.
 */
#include "platform/engine/render/Atlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/engine/Font.h"

namespace engine {
namespace {

constexpr int whiteSide = 4;

/// Premultiplied white of the glyph's coverage, with a clear border so that filtering picks up nothing of a
/// neighbour.
std::vector<std::uint8_t> glyphPixels(const Font::Bitmap& glyph) {
    const int width = glyph.width + 2;
    std::vector<std::uint8_t> pixels(std::size_t(4) * width * (glyph.height + 2));
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            const std::uint8_t coverage = glyph.coverage[row * glyph.width + column];
            // White times its alpha is the alpha itself, so all four channels take the coverage.
            std::memset(&pixels[4 * ((row + 1) * width + column + 1)], coverage, 4);
        }
    }
    return pixels;
}

/// The picture inside a ring of copies of its outermost pixels, so that filtering at its edges reads what it would
/// read at the edges of a texture of its own.
std::vector<std::uint8_t> withEdgesRepeated(const Image& image) {
    const int width = image.width + 2;
    const int height = image.height + 2;
    std::vector<std::uint8_t> pixels(std::size_t(4) * width * height);
    for (int row = 0; row < height; ++row) {
        // For a picture three rows high, rows 0 to 4 copy from rows 0, 0, 1, 2, 2.
        const int from = std::clamp(row - 1, 0, image.height - 1);
        for (int column = 0; column < width; ++column) {
            const int x = std::clamp(column - 1, 0, image.width - 1);
            std::memcpy(&pixels[4 * (row * width + column)], &image.pixels[4 * (from * image.width + x)], 4);
        }
    }
    return pixels;
}

}  // namespace

unsigned createGlTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

Atlas::Atlas() : texture_(createGlTexture()) {
    reset();
}

Atlas::~Atlas() {
    glDeleteTextures(1, &texture_);
}

const Atlas::Glyph* Atlas::find(Font& font, float pixelsPerEm, char32_t character) {
    const std::tuple key(character, pixelsPerEm, &font);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    const Font::Bitmap glyph = font.rasterize(character, pixelsPerEm);
    // A character without pixels is remembered as an empty glyph, takes no room and is not
    // rasterized again; null is kept for a full atlas.
    if (glyph.coverage.empty()) return &glyphs_[key];
    const Size size(glyph.width + 2, glyph.height + 2);
    const auto origin = put(glyph.width + 2, glyph.height + 2, glyphPixels(glyph).data());
    if (!origin) return nullptr;
    // The border moves the corner out by one pixel each way: a glyph with top 10 and height 10 has
    // a box 12 high, which starts at 10 + 1 - 12 = -1.
    const Vec2 fromPen(glyph.left - 1, glyph.top + 1 - size.height);
    return &(glyphs_[key] = {{fromPen, size}, {*origin / side_, size * (1.0f / side_)}});
}

std::optional<Rect> Atlas::place(const Image& premultiplied) {
    if (premultiplied.width <= 0 || premultiplied.height <= 0) return {};
    const auto origin = put(premultiplied.width + 2, premultiplied.height + 2, withEdgesRepeated(premultiplied).data());
    if (!origin) return {};
    // The ring is left out of the place returned, whereas a glyph's place includes its border.
    return Rect((*origin + Vec2(1, 1)) / side_, Size(premultiplied.width, premultiplied.height) * (1.0f / side_));
}

std::optional<Vec2> Atlas::put(int width, int height, const std::uint8_t* rgba) {
    // Checked here because a new shelf is tested below for its height alone.
    if (width > side_) return {};
    // The flattest shelf with room, among those that would waste at most a third of their height on it.
    Shelf* chosen = nullptr;
    for (Shelf& shelf : shelves_) {
        // A height of 20 may go on a shelf of 30, as 3 * 10 <= 30, but not on one of 31, as 33 >
        // 31.
        const bool fits = shelf.height >= height && 3 * (shelf.height - height) <= shelf.height;
        if (fits && shelf.x + width <= side_ && (!chosen || shelf.height < chosen->height)) chosen = &shelf;
    }
    if (!chosen) {
        const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
        if (top + height > side_) return {};
        chosen = &shelves_.emplace_back(Shelf{top, height});
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, chosen->x, chosen->top, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const Vec2 origin(chosen->x, chosen->top);
    chosen->x += width;
    return origin;
}

void Atlas::clear() {
    side_ = side;
    reset();
}

void Atlas::reset() {
    glyphs_.clear();
    shelves_.clear();
    // Lets a holder of earlier places notice that they no longer hold.
    ++generation_;
    // The storage is made anew only when the side has changed; otherwise old pixels stay until new
    // ones are put over them.
    if (std::exchange(allocatedSide_, side_) != side_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side_, side_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // Read at its middle, where filtering sees nothing but white.
    const std::vector<std::uint8_t> white(4 * whiteSide * whiteSide, 255);
    // Put first, while all shelves are gone, so it finds room as long as the side is at least
    // whiteSide; the result is not checked.
    white_ = (*put(whiteSide, whiteSide, white.data()) + Vec2(whiteSide, whiteSide) / 2) / side_;
}

}  // namespace engine
