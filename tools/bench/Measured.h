#pragma once

#include <chrono>
#include <string_view>

// What the bench's programs share: how they run beside other work, and how its test makes the measured work slower.
namespace bench {

/// Puts the calling thread, and the threads that it starts later, before other programs of the machine, where the
/// user may: a figure is what the work takes on an idle machine, which a busy one otherwise adds to.
void measureAhead();

/// When the program started, on the steady clock: before the other objects of the program were made.
std::chrono::steady_clock::time_point started();

/// How the bench's test asks for `work` ("launch" or "frame") to take longer than it does, so that it can show that
/// the rows catch a slower build. From VANTOR_BENCH_SLOWER: "WORK SHARE", the work's own thread takes that share
/// longer; "WORK MS ms on N threads", the work waits for N threads of its own that each spend MS milliseconds of
/// processor time. Else nothing.
struct Slower {
    double share = 0;
    std::chrono::milliseconds spent{0};
    int threads = 0;
};
Slower slowerFor(std::string_view work);

}  // namespace bench
