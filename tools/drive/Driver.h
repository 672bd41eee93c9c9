#pragma once

#include <cstdio>
#include <string>

#include "platform/engine/Geometry.h"

namespace desktop {
class Phone;
}

namespace drive {

/// Takes standard output for the answers alone: whatever else prints there goes to standard error.
std::FILE* reserveOutput();

/// Starts the app on a driven phone, offscreen and on the simulated clock, drawn at that scale. False after a message
/// on standard error.
bool launch(desktop::Phone& phone, const std::string& folder, engine::Size screen = {750, 1334}, float scale = 1);

/// Carries out one command line of README.md on a launched phone, and gives the answer as one line of JSON.
std::string execute(desktop::Phone& phone, const std::string& line);

}  // namespace drive
