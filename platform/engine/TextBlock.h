#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

class Font;
class Renderer;

struct TextStyle {
    std::string font;  ///< A name of the font table; "" is the default font.
    float size = 28;
    Color color;
};

/// A text laid out in lines, from real glyph metrics. Chinese wraps between characters, other text between words.
class TextBlock {
public:
    struct Options {
        float maxLineWidth = 0;  ///< 0 never wraps.
        float letterSpacing = 0;
    };

    TextBlock() = default;
    TextBlock(const std::string& text, const TextStyle& style) : TextBlock(text, style, {0, 0}) {}
    TextBlock(const std::string& text, const TextStyle& style, Options options);

    /// At least one line high.
    Size size() const { return size_; }
    /// How far the last line's baseline lies above the bottom edge.
    float descent() const;
    void draw(Renderer& renderer, const Rect& area, HAlign horizontal, VAlign vertical, Color color) const;

private:
    struct Placed {
        char32_t character;
        float x;
    };
    struct Line {
        std::size_t end;  ///< In `placed_`.
        float width;
    };

    Font* font_ = nullptr;
    float fontSize_ = 0;
    Size size_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
};

inline Size measureText(const std::string& text, const std::string& font, float size) {
    return TextBlock(text, {font, size, {}}).size();
}

}  // namespace engine
