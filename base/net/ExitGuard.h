#pragma once

namespace zr::autonetwork {

/// Holds up the end of the process, for a few seconds at most, while it lives.
///
/// The transfer threads are never joined, and `exit` tears down the TLS library and the static objects that they use.
/// So a thread works only under a guard, asks `isExiting` after making it, and gives up as soon as that is true.
class ExitGuard {
public:
    /// Call before the first transfer thread starts; later calls do nothing. From then on an exit waits for the
    /// guards, and the TLS library tears nothing down in an exit handler.
    static void install();
    static bool isExiting();

    ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
    ~ExitGuard();
};

}  // namespace zr::autonetwork
