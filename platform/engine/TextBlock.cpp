#include "platform/engine/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Font.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

bool canBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t firstIdeographic = 0x2e80;
    constexpr std::u32string_view neverStartALine = U" ，。、；：？！）》”,.;:?!)";
    if (neverStartALine.find(after) != std::u32string_view::npos) return false;
    return before == U' ' || before >= firstIdeographic || after >= firstIdeographic;
}

float share(HAlign alignment) {
    return alignment == HAlign::left ? 0 : alignment == HAlign::center ? 0.5f : 1;
}

float share(VAlign alignment) {
    return alignment == VAlign::top ? 0 : alignment == VAlign::center ? 0.5f : 1;
}

}  // namespace

TextBlock::TextBlock(const std::string& text, const TextStyle& style, Options options)
    : font_(Font::named(style.font)), fontSize_(style.size) {
    if (!font_) return;
    std::u32string characters = utf8::decode(text);
    std::ranges::replace_if(
        characters, [](char32_t c) { return c < U' ' && c != U'\n'; }, U' ');
    const auto advance = [&](char32_t c) { return font_->advance(c) * fontSize_ + options.letterSpacing; };

    // Where the line that starts at `first` ends.
    const auto lineEnd = [&](std::size_t first) {
        float width = 0;
        std::size_t lastBreak = first;
        std::size_t i = first;
        for (; i < characters.size() && characters[i] != U'\n'; ++i) {
            if (i > first && canBreakBetween(characters[i - 1], characters[i])) lastBreak = i;
            width += advance(characters[i]);
            const bool overflows = options.maxLineWidth > 0 && width > options.maxLineWidth + 0.01f;
            if (overflows && i > first && characters[i] != U' ') return lastBreak > first ? lastBreak : i;
        }
        return i;
    };

    placed_.reserve(characters.size());
    for (std::size_t next = 0;;) {
        float x = 0;
        for (const std::size_t end = lineEnd(next); next < end; ++next) {
            placed_.push_back({characters[next], x});
            x += advance(characters[next]);
        }
        lines_.push_back({placed_.size(), x});
        size_.width = std::max(size_.width, x);
        if (next == characters.size()) break;
        if (characters[next] == U'\n') ++next;
    }
    size_.height = std::round(font_->lineHeight() * fontSize_) * lines_.size();
}

float TextBlock::descent() const {
    return font_ ? std::round(font_->descent() * fontSize_) : 0;
}

void TextBlock::draw(Renderer& renderer, const Rect& area, HAlign horizontal, VAlign vertical, Color color) const {
    if (placed_.empty()) return;
    const float lineHeight = size_.height / lines_.size();
    float baseline = area.top() - (area.height - size_.height) * share(vertical) + descent();
    std::size_t next = 0;
    for (const Line& line : lines_) {
        baseline -= lineHeight;
        const float left = area.x + (area.width - line.width) * share(horizontal);
        for (; next < line.end; ++next) {
            renderer.drawGlyph(*font_, fontSize_, placed_[next].character, {left + placed_[next].x, baseline}, color);
        }
    }
}

}  // namespace engine
