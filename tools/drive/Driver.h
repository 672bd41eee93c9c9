#pragma once

#include <string>

namespace desktop {
class Phone;
}

namespace drive {

/// Carries out one command line of README.md on a launched phone, and gives the answer as one line of JSON.
std::string execute(desktop::Phone& phone, const std::string& line);

}  // namespace drive
