#pragma once

#include <map>
#include <tuple>

#include "platform/engine/Geometry.h"

namespace engine {

class Font;

/// The glyphs in use, packed in rows into one texture of the current GL context.
class GlyphAtlas {
public:
    struct Glyph {
        Rect fromPen;  ///< In pixels, y up.
        Rect uv;
    };

    GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    unsigned texture() const { return texture_; }
    /// Null when the atlas is full.
    const Glyph* find(Font& font, float pixelsPerEm, char32_t character);
    void clear();

private:
    unsigned texture_ = 0;
    std::map<std::tuple<char32_t, float, Font*>, Glyph> glyphs_;
    int x_ = 0;
    int rowTop_ = 0;
    int rowHeight_ = 0;
};

/// A new, bound texture of the current GL context that is filtered linearly and does not repeat.
unsigned createGlTexture();

}  // namespace engine
