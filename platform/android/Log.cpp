/*
 * Writes log lines to standard error, dropping debug ones unless the environment asks for them.
 */
#include "platform/android/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace android {
namespace {

bool shown(Priority priority) {
    // Evaluated once, at the first message; later changes to the environment have no effect.
    static const bool everything = [] {
        const char* level = std::getenv("VANTOR_LOG");
        return level && std::string_view(level) == "debug";
    }();
    return everything || priority != Priority::debug;
}

}  // namespace

void log(Priority priority, const char* tag, const char* pattern, ...) {
    if (!shown(priority)) return;
    std::va_list arguments;
    va_start(arguments, pattern);
    // Holds the stream across the three writes, so lines from several threads do not mix.
    flockfile(stderr);
    std::fprintf(stderr, "%c/%s: ", priority == Priority::error ? 'E' : 'D', tag);
    std::vfprintf(stderr, pattern, arguments);
    std::fputc('\n', stderr);
    funlockfile(stderr);
    va_end(arguments);
}

}  // namespace android
