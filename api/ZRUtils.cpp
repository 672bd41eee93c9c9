#include "api/ZRUtils.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>

void ZRUtils::MD5(const void* data, int length, unsigned char* out) {
    EVP_Digest(data, length, out, nullptr, EVP_md5(), nullptr);
}

char* ZRUtils::bin2hex(const unsigned char* bytes, int count) {
    constexpr const char* digits = "0123456789abcdef";
    char* hex = new char[2 * count + 1]();
    for (int i = 0; i < count; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 0xf];
    }
    return hex;
}

std::string ZRUtils::MD5String(const void* data, int length) {
    unsigned char digest[md5Size] = {};
    MD5(data, length, digest);
    return std::unique_ptr<char[]>(bin2hex(digest, md5Size)).get();
}

std::string ZRUtils::stamp(std::chrono::system_clock::time_point time) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    return std::to_string(static_cast<std::int32_t>(milliseconds.count()));
}
