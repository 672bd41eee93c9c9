#pragma once

#include <cstdint>

/// The one clock behind frames, timers, fling speed and the date. Any thread may read it.
namespace engine::clock {

/// Seconds since some moment in the past; never runs backwards.
double seconds();
std::int64_t milliseconds();
/// The date, as whole seconds since 1970.
std::int64_t unixTime();

/// Stops following the machine's clock: from now on time passes only through `advance`.
void simulate();
void advance(double seconds);
/// Moves the date alone.
void setUnixTime(std::int64_t time);

}  // namespace engine::clock
