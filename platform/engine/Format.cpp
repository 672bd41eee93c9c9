/*
 * Text is formatted in two passes, the first to measure and the second to write, which both public
 * functions share.
 */
#include "platform/engine/Format.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

std::string formatList(const char* pattern, va_list arguments) {
    va_list forLength;
    // Measuring uses up the list it is given, so it gets a copy.
    va_copy(forLength, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, forLength);
    va_end(forLength);
    if (length <= 0) return {};

    std::string text(length, '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

void log(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    const std::string text = formatList(pattern, arguments);
    va_end(arguments);
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace engine
