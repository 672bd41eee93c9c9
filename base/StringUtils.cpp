/*
 * Formats and splits text, converts between UTF-8, UTF-16 and UTF-32, and edits UTF-8 by
 * characters. The six converters share the template `convert`, which carries one code point at a
 * time from the `take` overload of the source encoding to the `append` overload of the target. The
 * JNI functions and the character count build on these converters. `StringUTF8` uses the count to
 * turn down ill-formed text and then stores the pieces cut by `splitCharacters`, so its positions
 * count code points and not bytes.
 */
#include "base/StringUtils.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>

namespace zr::StringUtils {
namespace {

constexpr char32_t firstHighSurrogate = 0xD800;
constexpr char32_t firstLowSurrogate = 0xDC00;
constexpr char32_t lastSurrogate = 0xDFFF;
constexpr char32_t firstPairedPoint = 0x10000;
constexpr char32_t lastPoint = 0x10FFFF;
/// By the number of bytes: the first code point that needs so many in UTF-8.
constexpr char32_t firstPointOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

/// A byte that begins no sequence counts as 1.
std::size_t sequenceLength(char lead) {
    // The leading one bits of the first byte tell the length: 0xE2 is 11100010, which gives 3.
    // ASCII has none and a continuation byte has one, so both end up as 1.
    const int ones = std::countl_one(static_cast<unsigned char>(lead));
    return ones >= 2 && ones <= 4 ? ones : 1;
}

// Each `take` removes one code point from the front of a text that is not empty.

std::optional<char32_t> take(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(text[0]);
    // A length of 1 with the top bit set is not ASCII but a byte that cannot begin a sequence.
    if (length > text.size() || (length == 1 && lead >= 0x80)) return {};

    // The mask strips the length bits. For 0xC3 0xA9 it leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t point = lead & (0xFF >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return {};
        point = point << 6 | (byte & 0x3F);
    }
    text.remove_prefix(length);
    // Turns down overlong forms: 0xC0 0x80 decodes to 0, which is below the 0x80 where two bytes
    // begin.
    if (point < firstPointOfLength[length]) return {};
    return point;
}

std::optional<char32_t> take(std::u16string_view& text) {
    const char32_t high = text[0];
    text.remove_prefix(1);
    // A low surrogate without a high one before it is returned as it stands; the range check in
    // `convert` rejects it.
    if (high < firstHighSurrogate || high >= firstLowSurrogate) return high;
    if (text.empty() || text[0] < firstLowSurrogate || text[0] > lastSurrogate) return {};

    const char32_t low = text[0];
    text.remove_prefix(1);
    // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
    // U+1F600.
    return firstPairedPoint + ((high - firstHighSurrogate) << 10) + (low - firstLowSurrogate);
}

std::optional<char32_t> take(std::u32string_view& text) {
    const char32_t point = text[0];
    text.remove_prefix(1);
    return point;
}

void append(std::string& text, char32_t point) {
    // The table holds 0 for length 1, so the search below stops there at the latest.
    int length = 4;
    while (point < firstPointOfLength[length]) --length;
    // Only the low byte survives the cast: for length 2, 0xFF00 >> 2 is 0x3FC0, which leaves the
    // mark 0xC0.
    const unsigned leadMark = length == 1 ? 0 : 0xFF00 >> length;
    text += static_cast<char>(leadMark | point >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (point >> 6 * i & 0x3F));
}

void append(std::u16string& text, char32_t point) {
    if (point < firstPairedPoint) return text.push_back(static_cast<char16_t>(point));
    text += static_cast<char16_t>(firstHighSurrogate + ((point - firstPairedPoint) >> 10));
    // The offset need not be subtracted here, because the low ten bits of 0x10000 are zero.
    text += static_cast<char16_t>(firstLowSurrogate + (point & 0x3FF));
}

void append(std::u32string& text, char32_t point) {
    text += point;
}

template <class From, class To>
bool convert(const std::basic_string<From>& text, std::basic_string<To>& out) {
    std::basic_string<To> converted;
    // Four bytes for each source unit are enough in every direction, so appending does not
    // reallocate.
    converted.reserve(text.size() * 4 / sizeof(To));
    for (std::basic_string_view<From> rest = text; !rest.empty();) {
        const std::optional<char32_t> point = take(rest);
        // For UTF-32 input this is the only check, as its `take` passes on any number.
        if (!point || *point > lastPoint || (*point >= firstHighSurrogate && *point <= lastSurrogate)) return false;
        append(converted, *point);
    }
    // The result is built aside and moved only now, so the early return cannot leave half a text
    // in `out`.
    out = std::move(converted);
    return true;
}

// Both ends belong to the range, so a single unit has `first` equal to `last`.
struct Range {
    char16_t first;
    char16_t last;
};

bool isWithin(std::span<const Range> ranges, char16_t unit) {
    return std::ranges::any_of(ranges, [unit](Range range) { return unit >= range.first && unit <= range.last; });
}

}  // namespace

std::string format(const char* pattern, ...) {
    constexpr std::size_t bufferSize = 100 * 1024;
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[bufferSize]);
    if (!buffer) return {};

    std::va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(buffer.get(), bufferSize, pattern, arguments);
    va_end(arguments);
    // Cut output gives a length beyond the buffer, not a negative one, and is still terminated, so
    // it is returned up to the cut.
    return length < 0 ? "" : buffer.get();
}

std::vector<std::string> split(std::string_view text, char separator) {
    // Starting with one piece makes "a,,b" give "a", "" and "b", and an empty text give one empty
    // piece.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

bool UTF8ToUTF16(const std::string& text, std::u16string& out) {
    return convert(text, out);
}

bool UTF8ToUTF32(const std::string& text, std::u32string& out) {
    return convert(text, out);
}

bool UTF16ToUTF8(const std::u16string& text, std::string& out) {
    return convert(text, out);
}

bool UTF16ToUTF32(const std::u16string& text, std::u32string& out) {
    return convert(text, out);
}

bool UTF32ToUTF8(const std::u32string& text, std::string& out) {
    return convert(text, out);
}

bool UTF32ToUTF16(const std::u32string& text, std::u16string& out) {
    return convert(text, out);
}

std::string getStringUTFCharsJNI(JNIEnv* env, jstring text, bool* ok) {
    std::string result;
    bool converted = false;
    if (text) {
        // The text is fetched as UTF-16 because JNI's own UTF functions encode NUL and points
        // above U+FFFF in another way.
        std::u16string units(env->GetStringLength(text), u'\0');
        env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
        converted = !env->ExceptionCheck() && UTF16ToUTF8(units, result);
    }
    if (ok) *ok = converted;
    return result;
}

jstring newStringUTFJNI(JNIEnv* env, const std::string& text, bool* ok) {
    std::u16string units;
    const bool converted = UTF8ToUTF16(text, units);
    if (ok) *ok = converted;
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

int getCharacterCountInUTF8String(const std::string& text) {
    std::u32string points;
    // A failed conversion leaves `points` empty, which gives the 0.
    UTF8ToUTF32(text.c_str(), points);
    return static_cast<int>(points.size());
}

std::vector<std::string> splitCharacters(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        // At the end of the text `substr` returns what is left, and the next line removes just
        // that many bytes, so the loop moves on by at least one.
        characters.emplace_back(text.substr(0, sequenceLength(text[0])));
        text.remove_prefix(characters.back().size());
    }
    return characters;
}

std::vector<char16_t> getChar16VectorFromUTF16String(const std::u16string& text) {
    return {text.begin(), text.end()};
}

int getIndexOfLastNotChar16(const std::vector<char16_t>& units, char16_t unit) {
    // Signed, so that it can pass below 0: {a, b, x, x} with x gives 1, and only x gives -1.
    int index = static_cast<int>(units.size()) - 1;
    while (index >= 0 && units[index] == unit) --index;
    return index;
}

bool isUnicodeSpace(char16_t unit) {
    constexpr Range spaces[] = {{0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0},
                                {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
                                {0x205F, 0x205F}, {0x3000, 0x3000}};
    return isWithin(spaces, unit);
}

// Looks at a single unit, so characters above U+FFFF, which come as surrogate pairs, give false.
bool isCJKUnicode(char16_t unit) {
    constexpr Range blocks[] = {{0x2E80, 0x2FDF}, {0x2FF0, 0x31BF}, {0x31C0, 0x4DFF}, {0x4E00, 0x9FBF},
                                {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}};
    return isWithin(blocks, unit);
}

void trimUTF16Vector(std::vector<char16_t>& units) {
    while (!units.empty() && isUnicodeSpace(units.back())) units.pop_back();
}

void StringUTF8::replace(const std::string& text) {
    characters_.clear();
    if (text.empty()) return;
    // The text is not empty here, so 0 means that it is ill-formed or begins with NUL.
    if (getCharacterCountInUTF8String(text) == 0) {
        std::printf("Bad utf-8 set string: %s", text.c_str());
        return;
    }
    // `c_str()` ends the text at the first NUL, just as the count did, so both see the same bytes.
    for (std::string& bytes : splitCharacters(text.c_str())) characters_.push_back({std::move(bytes)});
}

std::string StringUTF8::getAsCharSequence() const {
    std::string text;
    for (const CharUTF8& character : characters_) text += character.bytes;
    return text;
}

bool StringUTF8::deleteChar(std::size_t pos) {
    if (pos >= length()) return false;
    characters_.erase(characters_.begin() + pos);
    return true;
}

bool StringUTF8::insert(std::size_t pos, const StringUTF8& other) {
    // A position equal to the length is allowed and appends.
    if (pos > length()) return false;
    // A copy, because the other text may be this one.
    const std::vector<CharUTF8> inserted = other.characters_;
    characters_.insert(characters_.begin() + pos, inserted.begin(), inserted.end());
    return true;
}

bool StringUTF8::insert(std::size_t pos, const std::string& text) {
    // Ill-formed text becomes an empty `StringUTF8`: nothing is inserted, and the result tells
    // only whether the position was in range.
    return insert(pos, StringUTF8(text));
}

}  // namespace zr::StringUtils
