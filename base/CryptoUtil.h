#pragma once

#include <string>

/// MD5 digests, as bytes and as text.
class CryptoUtil {
public:
    static constexpr int digestSize = 16;

    static void MD5(const void* data, int length, unsigned char* digest);
    /// Two lower-case digits a byte, terminated. The caller frees it with `delete[]`.
    static char* bin2hex(const unsigned char* bytes, int count);
    static std::string MD5String(const void* data, int length);
};
