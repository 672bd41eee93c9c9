#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "api/ZRTypes.h"

/// The completion callbacks of the requests on their way, which stay on the main thread.
///
/// A callback holds what belongs to the main thread, counted objects among them whose counts are not atomic. So no
/// other thread copies, runs or destroys one: a request carries only its number, and the delegate brings the reply's
/// outcome back to the main thread, where the callback runs or is let go. All of it is for the main thread.
class ZRCallbacks {
public:
    /// 0 is no callback.
    using Id = std::uint64_t;

    /// Keeps the callback until its reply comes. An empty one gets 0.
    static Id keep(ApiCompletionCallback callback);
    /// Runs the callback and lets it go; an unknown number does nothing.
    static void run(Id id, ZRAction action, ZRError error, const std::string& msg, const json::Shared& data);
    /// Lets the callback go without running it, when its reply does not reach it.
    static void drop(Id id);
    /// How many callbacks wait for their replies.
    static std::size_t waiting();
};
