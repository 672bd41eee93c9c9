#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Texture.h"

namespace engine {

class Font;

/// The glyphs and small pictures in use, and a patch of white for plain colours, packed in rows into one RGBA texture
/// of the current GL context. Whatever is drawn from it can share one batch. It starts at half its side, which the
/// first screens do not fill, because the driver clears all of a new texture before the first frame can show.
class Atlas {
public:
    struct Glyph {
        Rect fromPen;  ///< In pixels, y up.
        Rect uv;
    };

    /// The most that it grows to.
    static constexpr int side = 2048;
    static constexpr int firstSide = side / 2;
    /// Larger pictures keep a texture of their own, so that one full screen does not crowd out the rest.
    static constexpr int mostPicturePixels = side * side / 16;

    Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    unsigned texture() const { return texture_; }
    /// Null when the atlas is full.
    const Glyph* find(Font& font, float pixelsPerEm, char32_t character);
    /// Where a copy of the picture now lies, as fractions of the texture; none when the atlas is full.
    std::optional<Rect> place(const Image& premultiplied);
    /// A spot that reads opaque white.
    Vec2 white() const { return white_; }

    /// Forgets all glyphs and pictures, and takes the whole side when it has less. Places and glyphs found before are
    /// then stale.
    void clear();
    /// Counts the clears, so that a place can be known to be stale.
    int generation() const { return generation_; }

private:
    /// A row of places of about one height, filled from the left.
    struct Shelf {
        int top;
        int height;
        int x = 0;
    };

    /// Copies the pixels into a free place; none when they do not fit.
    std::optional<Vec2> put(int width, int height, const std::uint8_t* rgba);
    /// Empties the texture at the current side and puts the white patch in.
    void reset();

    unsigned texture_ = 0;
    int side_ = firstSide;
    int allocatedSide_ = 0;
    std::map<std::tuple<char32_t, float, Font*>, Glyph> glyphs_;
    Vec2 white_;
    int generation_ = 0;
    std::vector<Shelf> shelves_;
};

/// A new, bound texture of the current GL context that is filtered linearly and does not repeat.
unsigned createGlTexture();

}  // namespace engine
