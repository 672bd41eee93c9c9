#pragma once

#include <chrono>
#include <string>

/// The digest and the time stamp of a signed request.
class ZRUtils {
public:
    static constexpr int md5Size = 16;

    /// Writes `md5Size` bytes to `out`.
    static void MD5(const void* data, int length, unsigned char* out);
    /// Two lower-case hex digits a byte and a terminator. The caller frees it with `delete[]`.
    static char* bin2hex(const unsigned char* bytes, int count);
    static std::string MD5String(const void* data, int length);

    /// The server signs over the milliseconds as a wrapped 32-bit number, so the stamp may be negative.
    static std::string stamp(std::chrono::system_clock::time_point time);
};
