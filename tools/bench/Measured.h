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

/// The share by which the bench's test asks for `work` ("launch" or "frame") to take longer than it does, from
/// VANTOR_BENCH_SLOWER, "WORK SHARE": so that it can show that the rows catch a slower build. Else 0.
double slowerBy(std::string_view work);

}  // namespace bench
