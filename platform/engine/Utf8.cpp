/*
 * Converts between UTF-8 and code points. Decoding takes one character at a time off the front of
 * the text, and encoding derives each lead byte and its continuation bytes from the character's
 * length.
 */
#include "platform/engine/Utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

int lengthOf(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

/// The length of the well-formed character that starts the text, or 0.
int readCharacter(std::string_view text, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading ones of the first byte give the length: 0xe2 has three. None means ASCII, and a
    // single one marks a continuation byte, which cannot start a character.
    const int length = std::countl_one(lead);
    character = lead & (0x7f >> length);
    if (length == 0) return 1;
    if (length < 2 || length > 4 || text.size() < std::size_t(length)) return 0;
    for (const unsigned char next : text.substr(1, length - 1)) {
        if ((next & 0xc0) != 0x80) return 0;
        character = character << 6 | (next & 0x3f);
    }
    const bool surrogate = character >= 0xd800 && character < 0xe000;
    // Comparing lengths rejects overlong forms: 0xc0 0x80 yields 0, which needs one byte, not two.
    return lengthOf(character) == length && character <= 0x10ffff && !surrogate ? length : 0;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) {
        char32_t character;
        const int length = readCharacter(text, character);
        characters += length ? character : U'?';
        text.remove_prefix(length ? length : 1);
    }
    return characters;
}

std::string encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        const int length = lengthOf(character);
        // For three bytes, 0xff00 shifted right by 3 is 0x1fe0, of which the cast keeps 0xe0.
        const unsigned leadBits = length == 1 ? 0 : 0xff00 >> length;
        bytes += static_cast<char>(leadBits | character >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i) bytes += static_cast<char>(0x80 | (character >> 6 * i & 0x3f));
    }
    return bytes;
}

}  // namespace engine::utf8
