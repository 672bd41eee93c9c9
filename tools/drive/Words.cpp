/*
 * Splits a command line into words in one pass and reads words as numbers. Malformed input gives
 * an empty optional, which the caller has to turn into a message.
 */
#include "tools/drive/Words.h"

#include <charconv>
#include <cmath>

namespace drive {
namespace {

template <class T>
std::optional<T> parse(const std::string& word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // Refuses leftovers such as "12px", and "1.5" as an integer. `from_chars` reads "inf" and
    // "nan" as doubles, hence the check for finite values.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return {};
    return value;
}

// Outside quotes a backslash escapes any character, in double quotes only these four, in single
// quotes none.
bool isEscapable(char character, char quote) {
    return quote == 0 || (quote == '"' && std::string_view("\"\\$`").find(character) != std::string_view::npos);
}

}  // namespace

std::optional<Words> splitWords(std::string_view line) {
    Words words;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        if (!quote && (character == ' ' || character == '\t' || character == '\r')) {
            inWord = false;
            continue;
        }
        // A word starts at its first character even if that is a quote, so "" gives an empty word,
        // and a" b"c gives the one word a bc.
        if (!inWord) words.emplace_back();
        inWord = true;

        if (character == '\\' && i + 1 < line.size() && isEscapable(line[i + 1], quote)) {
            words.back() += line[++i];
        } else if (quote ? character == quote : character == '"' || character == '\'') {
            quote = quote ? 0 : character;
        } else {
            words.back() += character;
        }
    }
    if (quote) return {};
    return words;
}

std::optional<double> toNumber(const std::string& word) {
    return parse<double>(word);
}

std::optional<int> toInteger(const std::string& word) {
    return parse<int>(word);
}

}  // namespace drive
