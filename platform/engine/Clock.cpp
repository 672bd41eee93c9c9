#include "platform/engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::clock {
namespace {

std::atomic<bool> simulated = false;
std::atomic<double> simulatedSeconds = 0;
/// Added to `seconds` when simulated, else to the machine's date.
std::atomic<double> dateOffset = 0;

template <class Clock>
double read() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double dateBase() {
    return simulated ? simulatedSeconds.load() : read<std::chrono::system_clock>();
}

}  // namespace

double seconds() {
    return simulated ? simulatedSeconds.load() : read<std::chrono::steady_clock>();
}

std::int64_t milliseconds() {
    return std::llround(seconds() * 1000);
}

std::int64_t unixTime() {
    // Frames that add up to a second may fall short of it by a rounding error.
    return static_cast<std::int64_t>(std::floor(dateBase() + dateOffset + 1e-4));
}

void simulate() {
    if (simulated) return;
    const std::int64_t date = unixTime();
    simulatedSeconds = std::ceil(seconds());
    simulated = true;
    setUnixTime(date);
}

void advance(double seconds) {
    simulatedSeconds += seconds;
}

void setUnixTime(std::int64_t time) {
    dateOffset = static_cast<double>(time) - dateBase();
}

}  // namespace engine::clock
