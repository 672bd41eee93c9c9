/*
 * Reads numbers from text leniently, rounds up to powers of two and reads the wall clock.
 */
#include "base/Numbers.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>

namespace zr {

int leadingInteger(const std::string& text) {
    using Limits = std::numeric_limits<int>;
    // Where long is wider than int, the clamp keeps the cast in range: "3000000000" gives
    // 2147483647.
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), Limits::min(), Limits::max()));
}

int nextPOT(int value) {
    // A power of two stays as it is: 64 gives 64, and 65 gives 128.
    return value > 0 ? static_cast<int>(std::bit_ceil(static_cast<unsigned>(value))) : 0;
}

namespace utils {

double atof(const char* text) {
    constexpr std::size_t longestText = 255;
    constexpr std::size_t mostDecimals = 7;
    if (!text) return 0;

    std::string number(std::string_view(text).substr(0, longestText));
    if (const auto point = number.find('.'); point != std::string::npos) {
        // This cuts and does not round: "0.123456789" is read as 0.1234567.
        number = number.substr(0, point + 1 + mostDecimals);
    }
    return std::atof(number.c_str());
}

// The system clock can be set back, so a later call may return less.
double gettime() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

long long getTimeInMilliseconds() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

}  // namespace utils
}  // namespace zr
