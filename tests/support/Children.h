#pragma once

#include <functional>
#include <map>
#include <string>

/// How forked children of this process ended: "code N", "signal N", "hanging" (ended by force long after its work
/// should have ended, as a crash report can wait for ever on the end of the process), "lost" or "not started", each
/// with how many ended so. Each child runs `child` with its number, from 0, and must exit itself.
std::map<std::string, int> endingsOf(int children, const std::function<void(int)>& child);
