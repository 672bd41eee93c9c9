#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

/// How forked children of this process ended: "code N", "signal N", "hanging" (ended by force long after its work
/// should have ended, as a crash report can wait for ever on the end of the process), "lost" or "not started", each
/// with how many ended so. Each child runs `child` with its number, from 0, and must exit itself. ThreadSanitizer
/// stops a child that starts a thread when this process had others, so the tests of threaded code take
/// `endingsOfSpawned`.
std::map<std::string, int> endingsOf(int children, const std::function<void(int)>& child);

/// How children ended, told as `endingsOf` tells it, that are this test program started anew to run the current test
/// alone up to this call, where each runs `child` with its number, from 0, and must exit itself. A child so has no
/// thread of this process, and has the fixture and what the test made before the call made anew. A few run at a
/// time; the temporary files of each go with it, and its standard output goes nowhere. A child gets no endings from
/// the calls of its test before its own, so the test must go on after those (EXPECT, not ASSERT).
std::map<std::string, int> endingsOfSpawned(int children, const std::function<void(int)>& child);

/// The same, handing each child `given` as this process has it: the path of a folder that the test made before the
/// call, say, which a child would make anew elsewhere.
std::map<std::string, int> endingsOfSpawned(int children, const std::string& given,
                                            const std::function<void(int, const std::string&)>& child);

/// A moment at which a child exits, with what the child does.
struct ExitMoment {
    std::string moment;
    std::function<void(int)> child;
};

/// The moments that every transfer has, each child exiting with `code`: before it, as `start` starts it, and while it
/// runs, spread over its first 20 ms by the number of the child.
std::vector<ExitMoment> exitMomentsOf(const std::function<void()>& start, int code);
