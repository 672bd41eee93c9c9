#include "base/net/ExitGuard.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace zr::autonetwork {
namespace {

using namespace std::chrono_literals;

// libcurl asks about once a second whether to give up, but a name look-up cannot be interrupted.
constexpr auto longestWait = 5s;
constexpr auto pollInterval = 2ms;

std::atomic<bool> exiting = false;
std::atomic<int> guards = 0;

void waitForGuards() {
    exiting = true;
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    while (guards > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(pollInterval);
}

}  // namespace

void ExitGuard::install() {
    std::atexit(waitForGuards);
}

bool ExitGuard::isExiting() {
    return exiting;
}

ExitGuard::ExitGuard() {
    ++guards;
}

ExitGuard::~ExitGuard() {
    --guards;
}

}  // namespace zr::autonetwork
