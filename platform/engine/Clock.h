#pragma once

#include <cstdint>
#include <string>

/// The one clock behind frames, timers, fling speed and the date. Any thread may read it.
namespace engine::clock {

/// Seconds since some moment in the past; never runs backwards.
double seconds();
std::int64_t milliseconds();
/// The date, as whole seconds since 1970.
std::int64_t unixTime();
/// Seconds since the device started, counting the time it slept: a clock that no one can set, for spans that must
/// outlast the background and a restart of the process. Simulated, it moves with `seconds`.
double bootSeconds();
/// Tells one start of the device from another, so that a stamp of `bootSeconds` is compared only within the same;
/// empty when the system does not say.
std::string bootId();

/// Stops following the machine's clock: from now on time passes only through `advance`. The boot clock starts at the
/// machine's, or at `bootAtLeast` when that is later, as a process after another of the same start of the device finds
/// it.
void simulate(double bootAtLeast = 0);
void advance(double seconds);
/// Moves the date alone.
void setUnixTime(std::int64_t time);

}  // namespace engine::clock
