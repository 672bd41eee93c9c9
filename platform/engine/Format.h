#pragma once

#include <string>

namespace engine {

/// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// One line of diagnostics on standard error.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);

}  // namespace engine
