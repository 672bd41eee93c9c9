#pragma once

#include <string>

/// Small functions on numbers and the wall clock.
namespace zr {

/// The number that the text begins with, as near as an int gets to it; 0 without one.
int leadingInteger(const std::string& text);

/// The smallest power of two that is not below `value`, up to 2^30; 0 for a value that is not positive.
int nextPOT(int value);

namespace utils {

/// Like the C library's, but reads at most seven characters after the point. Null gives 0.
double atof(const char* text);
/// Seconds since the Unix epoch.
double gettime();
long long getTimeInMilliseconds();

}  // namespace utils
}  // namespace zr
