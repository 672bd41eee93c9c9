#include "tools/bench/Measured.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace bench {
namespace {

[[gnu::init_priority(101)]] const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

/// The most that the scheduler gives a user's process.
constexpr int firstPriority = -20;

}  // namespace

void measureAhead() {
    // Without the right to, the program runs as it is; the bench then tells where the machine was too busy.
    setpriority(PRIO_PROCESS, 0, firstPriority);
}

std::chrono::steady_clock::time_point started() {
    return programStart;
}

Slower slowerFor(std::string_view work) {
    const char* setting = std::getenv("VANTOR_BENCH_SLOWER");
    std::istringstream words(setting ? setting : "");
    std::string slowed, unit, on, threads;
    double figure = 0;
    if (!(words >> slowed >> figure) || slowed != work || figure <= 0) return {};
    if (!(words >> unit)) return {.share = figure};
    int count = 0;
    if (unit != "ms" || !(words >> on >> count >> threads) || on != "on" || threads != "threads" || count <= 0)
        return {};
    return {.spent = std::chrono::milliseconds(std::lround(figure)), .threads = count};
}

}  // namespace bench
