#pragma once

/// The system log, which on Linux is standard error. As a phone's log is read filtered, only errors show unless the
/// environment has VANTOR_LOG=debug.
namespace android {

enum class Priority { debug, error };

[[gnu::format(printf, 3, 4)]] void log(Priority priority, const char* tag, const char* pattern, ...);

}  // namespace android
