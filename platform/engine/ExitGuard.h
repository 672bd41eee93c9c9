#pragma once

namespace engine {

/// Holds up the end of the process, for a few seconds at most, while it lives.
///
/// Transfer threads are never joined, and `exit` destroys the static objects that they use. So a thread works only
/// under a guard, asks `isExiting` after making it, and gives up as soon as that is true.
///
/// The TLS library is set up when the program loads this code, before any of its users, in a way that registers no
/// teardown of it at exit: nothing tears it down under a transfer that is still running then, whatever set it up next.
class ExitGuard {
public:
    /// Call on the main thread before the first transfer thread starts; later calls do nothing. From then on an exit
    /// waits for the guards.
    static void install();
    static bool isExiting();

    ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
    ~ExitGuard();
};

}  // namespace engine
