#pragma once

#include "platform/engine/ExitGuard.h"

namespace zr::autonetwork {

/// The engine's guard, under which the HTTP client's transfer threads work as the downloader's do: one exit handler
/// waits for all of them.
using ExitGuard = engine::ExitGuard;

}  // namespace zr::autonetwork
