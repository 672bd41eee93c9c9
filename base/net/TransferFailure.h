#pragma once

#include <curl/curl.h>

#include <string>

namespace zr::autonetwork {

/// The most that a reply may hold, counted as it is unpacked. A studio's whole member list comes in one reply, so this
/// must hold that of the largest studio served, and yet keep a hostile reply from exhausting the memory.
inline constexpr std::size_t maxReplySize = std::size_t{64} << 20;

/// One line for the log on why a transfer failed: the reply's size, a time-out, TLS, a refused or broken connection,
/// or the status. `result` is what the transfer ended with, CURLE_OK when it was never performed.
std::string describeFailure(CURLcode result, long status, const char* errorText);

}  // namespace zr::autonetwork
