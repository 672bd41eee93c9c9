#include "platform/engine/Clock.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>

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

double bootSeconds() {
    if (simulated) return simulatedSeconds;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string bootId() {
    // It changes only with a new start of the device, so once a process is enough.
    static const std::string id = [] {
        std::string text;
        std::ifstream("/proc/sys/kernel/random/boot_id") >> text;
        return text;
    }();
    return id;
}

std::int64_t milliseconds() {
    return std::llround(seconds() * 1000);
}

std::int64_t unixTime() {
    // Frames that add up to a second may fall short of it by a rounding error.
    return static_cast<std::int64_t>(std::floor(dateBase() + dateOffset + 1e-4));
}

void simulate(double bootAtLeast) {
    if (simulated) return;
    const std::int64_t date = unixTime();
    // From the boot clock, so that a run after a kill finds its stamps of the run before in the past.
    simulatedSeconds = std::max(std::ceil(bootSeconds()), bootAtLeast);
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
