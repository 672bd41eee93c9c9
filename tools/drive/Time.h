#pragma once

#include <functional>
#include <optional>
#include <string>

/// Moves the simulated clock. Nothing here draws.
namespace drive {

/// Why something failed; nothing when it did not.
using Problem = std::optional<std::string>;

/// Runs frame by frame, and before each frame tells `onFrame` the fraction of the time that will then have passed.
void pass(double seconds, const std::function<void(double fraction)>& onFrame = {});
void passFrame();

/// Runs until no request, download, queued function or finite action is pending. The clock stands still while the
/// server is being waited for, so that a run does not depend on the machine's speed.
Problem settle();

}  // namespace drive
