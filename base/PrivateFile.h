#pragma once

#include <string>
#include <string_view>

namespace zr {

/// Replaces a file by one that only its owner can read. A failure or a kill leaves the old content whole.
bool writePrivateFile(const std::string& path, std::string_view bytes);

}  // namespace zr
