#include "platform/android/Log.h"

#include <cstdarg>
#include <cstdio>

namespace android {

void log(Priority priority, const char* tag, const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    flockfile(stderr);
    std::fprintf(stderr, "%c/%s: ", priority == Priority::error ? 'E' : 'D', tag);
    std::vfprintf(stderr, pattern, arguments);
    std::fputc('\n', stderr);
    funlockfile(stderr);
    va_end(arguments);
}

}  // namespace android
