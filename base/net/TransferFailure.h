#pragma once

#include <curl/curl.h>

#include <string>

namespace zr::autonetwork {

/// One line for the log on why a transfer failed: the reply's size, a time-out, TLS, a refused or broken connection,
/// or the status. `result` is what the transfer ended with, CURLE_OK when it was never performed.
std::string describeFailure(CURLcode result, long status, const char* errorText);

}  // namespace zr::autonetwork
