#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

/// How forked children of this process ended: "code N", "signal N", "hanging" (ended by force long after its work
/// should have ended, as a crash report can wait for ever on the end of the process), "lost" or "not started", each
/// with how many ended so. Each child runs `child` with its number, from 0, and must exit itself.
std::map<std::string, int> endingsOf(int children, const std::function<void(int)>& child);

/// A moment at which a child exits, with what the child does.
struct ExitMoment {
    std::string moment;
    std::function<void(int)> child;
};

/// The moments that every transfer has, each child exiting with `code`: before it, as `start` starts it, and while it
/// runs, spread over its first 20 ms by the number of the child.
std::vector<ExitMoment> exitMomentsOf(const std::function<void()>& start, int code);
