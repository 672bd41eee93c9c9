#include "platform/engine/ExitGuard.h"

#include <openssl/crypto.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// libcurl asks about once a second whether to give up, but a name look-up cannot be interrupted.
constexpr auto longestWait = 5s;
constexpr auto pollInterval = 2ms;

// libcrypto registers its teardown as an exit handler at its first set-up, unless that set-up says not to, and the
// first set-up decides for the process. Its users set it up in passing (a digest, the settings store's cipher, libcurl
// on a transfer thread), some of them before the app's first line runs, so it is set up here, at load, before them.
// Nothing tears libcrypto down then but the end of the process: a transfer still running after the wait for the
// guards, or a static object destroyed after it, may still use it.
[[maybe_unused]] const bool cryptoSetUp = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

std::atomic<bool> exiting = false;
std::atomic<int> guards = 0;
// A thread that exits under its own guard, in a response callback, cannot wait for it.
thread_local int guardsHere = 0;

void waitForGuards() {
    exiting = true;
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    while (guards > guardsHere && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pollInterval);
    }
}

}  // namespace

void ExitGuard::install() {
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(waitForGuards); });
}

bool ExitGuard::isExiting() {
    return exiting;
}

ExitGuard::ExitGuard() {
    ++guardsHere;
    ++guards;
}

ExitGuard::~ExitGuard() {
    --guards;
    --guardsHere;
}

}  // namespace engine
