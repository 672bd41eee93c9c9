/*
 * Breaks text into lines once and draws it from the stored result. Layouts of short texts are kept
 * in a map under the text and everything that affects its layout, and copies share the same lines.
 * Alignment and colour only matter when drawing, so they are not part of the key.
 */
#include "platform/engine/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/engine/Font.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

// Allows a break after a space or beside a character from 0x2e80 up, but never before a space or
// closing punctuation. In "ab cd" the only break is before the c, so the space stays on the upper
// line.
bool canBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t firstIdeographic = 0x2e80;
    constexpr std::u32string_view neverStartALine = U" ，。、；：？！）》”,.;:?!)";
    if (neverStartALine.find(after) != std::u32string_view::npos) return false;
    return before == U' ' || before >= firstIdeographic || after >= firstIdeographic;
}

// The part of the free space that goes before the text.
float share(HAlign alignment) {
    return alignment == HAlign::left ? 0 : alignment == HAlign::center ? 0.5f : 1;
}

float share(VAlign alignment) {
    return alignment == VAlign::top ? 0 : alignment == VAlign::center ? 0.5f : 1;
}

/// Longer texts are seldom repeated.
constexpr std::size_t sharedLength = 64;
/// Past so many, the shared layouts start afresh.
constexpr std::size_t sharedCount = 4096;

template <class T>
void appendBytes(std::string& key, T value) {
    // Copies raw bytes, so T must be trivially copyable.
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

}  // namespace

TextBlock::TextBlock(const std::string& text, const TextStyle& style, Options options)
    : font_(Font::named(style.font)), fontSize_(style.size) {
    // Without a font there are no lines: the size stays empty and `draw` does nothing.
    if (!font_) return;
    // Counted in UTF-8 bytes: 64 hold 21 Chinese characters of three bytes each.
    if (text.size() > sharedLength) {
        layOut(text, options);
        return;
    }

    static auto* shared = new std::unordered_map<std::string, TextBlock>;
    std::string key = text;
    key += '\0';
    appendBytes(key, font_);
    appendBytes(key, fontSize_);
    appendBytes(key, options.maxLineWidth);
    appendBytes(key, options.letterSpacing);
    if (const auto found = shared->find(key); found != shared->end()) {
        *this = found->second;
        return;
    }
    layOut(text, options);
    // Blocks already handed out keep their lines through their own shared pointers.
    if (shared->size() >= sharedCount) shared->clear();
    shared->emplace(std::move(key), *this);
}

void TextBlock::layOut(const std::string& text, Options options) {
    auto laidOut = std::make_shared<Lines>();
    std::vector<Placed>& placed = laidOut->placed;
    std::vector<Line>& lines = laidOut->lines;
    std::u32string characters = utf8::decode(text);
    // Tabs and other control characters become spaces; only the newline keeps its meaning.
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
            // The tolerance keeps rounding from wrapping a line that just fits. A maximum of 0
            // means no wrapping.
            const bool overflows = options.maxLineWidth > 0 && width > options.maxLineWidth + 0.01f;
            // The first character always stays, so every line makes progress however narrow the
            // limit, and spaces may hang over. With characters 10 wide and a limit of 50, "abc
            // defg" overflows at the e and goes back to the break before the d; "abcdefg" has no
            // break and is cut before the f.
            if (overflows && i > first && characters[i] != U' ') return lastBreak > first ? lastBreak : i;
        }
        return i;
    };

    placed.reserve(characters.size());
    for (std::size_t next = 0;;) {
        float x = 0;
        for (const std::size_t end = lineEnd(next); next < end; ++next) {
            placed.push_back({characters[next], x});
            x += advance(characters[next]);
        }
        // The end counts placed characters, not those of the text, because newlines are never
        // placed.
        lines.push_back({placed.size(), x});
        size_.width = std::max(size_.width, x);
        if (next == characters.size()) break;
        // Steps over the newline after the end check, so "a\n" gives a second, empty line, and an
        // empty text gives one line.
        if (characters[next] == U'\n') ++next;
    }
    // Rounded for each line, so that baselines lie whole units apart.
    size_.height = std::round(font_->lineHeight() * fontSize_) * lines.size();
    lines_ = std::move(laidOut);
}

float TextBlock::descent() const {
    return font_ ? std::round(font_->descent() * fontSize_) : 0;
}

void TextBlock::draw(Renderer& renderer, const Rect& area, HAlign horizontal, VAlign vertical, Color color) const {
    if (!lines_ || lines_->placed.empty()) return;
    const float lineHeight = size_.height / lines_->lines.size();
    // Starts one line above the first baseline, as the loop subtracts before it draws. Two lines
    // of 20 centred in an area from 0 to 100 with a descent of 5 start at 75 and are drawn at 55
    // and 35.
    float baseline = area.top() - (area.height - size_.height) * share(vertical) + descent();
    std::size_t next = 0;
    for (const Line& line : lines_->lines) {
        baseline -= lineHeight;
        const float left = area.x + (area.width - line.width) * share(horizontal);
        // `next` runs on from line to line, as each end is an index into the whole list.
        for (; next < line.end; ++next) {
            const Placed& glyph = lines_->placed[next];
            renderer.drawGlyph(*font_, fontSize_, glyph.character, {left + glyph.x, baseline}, color);
        }
    }
}

}  // namespace engine
