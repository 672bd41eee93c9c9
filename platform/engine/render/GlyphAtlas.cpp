/*
 * Rasterises each glyph on first use, copies it into a shared alpha texture and remembers where it
 * went. Glyphs fill a row from the left, and a new row starts below the tallest of the last. Once
 * find() returns null, clear() makes room, after anything still to be drawn from the old places.
 */
#include "platform/engine/render/GlyphAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/engine/Font.h"

namespace engine {
namespace {

constexpr int side = 2048;

/// With a clear border, so that filtering picks up nothing of a neighbour.
Font::Bitmap bordered(const Font::Bitmap& glyph) {
    // The origin moves out with the border: 10 by 12 at left 1, top 12 becomes 12 by 14 at left 0,
    // top 13.
    Font::Bitmap result{glyph.width + 2, glyph.height + 2, glyph.left - 1, glyph.top + 1, {}};
    result.coverage.resize(std::size_t(result.width) * result.height);
    for (int row = 0; row < glyph.height; ++row) {
        std::copy_n(&glyph.coverage[row * glyph.width], glyph.width, &result.coverage[(row + 1) * result.width + 1]);
    }
    return result;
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

GlyphAtlas::GlyphAtlas() : texture_(createGlTexture()) {
    // Coverage rows are unpadded bytes; at the default alignment of 4, a row of 13 would be read
    // as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture_);
}

const GlyphAtlas::Glyph* GlyphAtlas::find(Font& font, float pixelsPerEm, char32_t character) {
    const std::tuple key(character, pixelsPerEm, &font);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    const Font::Bitmap plain = font.rasterize(character, pixelsPerEm);
    // A glyph without pixels is remembered as an empty entry, so it takes no room and is not
    // rasterised again.
    if (plain.coverage.empty()) return &glyphs_[key];
    const Font::Bitmap bitmap = bordered(plain);
    if (x_ + bitmap.width > side) {
        rowTop_ += rowHeight_;
        x_ = rowHeight_ = 0;
    }
    if (bitmap.width > side || rowTop_ + bitmap.height > side) return nullptr;

    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x_, rowTop_, bitmap.width, bitmap.height, GL_ALPHA, GL_UNSIGNED_BYTE,
                    bitmap.coverage.data());
    const Size size(bitmap.width, bitmap.height);
    // With y up, the bottom edge is the top less the height: 13 - 14 = -1.
    const Glyph glyph{{Vec2(bitmap.left, bitmap.top - bitmap.height), size},
                      {Vec2(x_, rowTop_) / side, size * (1.0f / side)}};
    x_ += bitmap.width;
    rowHeight_ = std::max(rowHeight_, bitmap.height);
    return &(glyphs_[key] = glyph);
}

// Pointers from find() dangle after this; the texels stay until overwritten.
void GlyphAtlas::clear() {
    glyphs_.clear();
    x_ = rowTop_ = rowHeight_ = 0;
}

}  // namespace engine
