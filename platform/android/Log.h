#pragma once

/// The system log, which on Linux is standard error.
namespace android {

enum class Priority { debug, error };

[[gnu::format(printf, 3, 4)]] void log(Priority priority, const char* tag, const char* pattern, ...);

}  // namespace android
