#pragma once

#include <memory>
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
/// Short texts are laid out once and then shared: the rows of a list repeat their headings and placeholders.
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
        std::size_t end;  ///< In `placed`.
        float width;
    };
    struct Lines {
        std::vector<Placed> placed;
        std::vector<Line> lines;
    };

    void layOut(const std::string& text, Options options);

    Font* font_ = nullptr;
    float fontSize_ = 0;
    Size size_;
    std::shared_ptr<const Lines> lines_;
};

inline Size measureText(const std::string& text, const std::string& font, float size) {
    return TextBlock(text, {font, size, {}}).size();
}

}  // namespace engine
