/*
 * Computes MD5 digests through OpenSSL and writes them out as hexadecimal text.
 */
#include "base/CryptoUtil.h"

#include <openssl/evp.h>

#include <memory>

void CryptoUtil::MD5(const void* data, int length, unsigned char* digest) {
    EVP_Digest(data, length, digest, nullptr, EVP_md5(), nullptr);
}

char* CryptoUtil::bin2hex(const unsigned char* bytes, int count) {
    constexpr char digits[] = "0123456789abcdef";
    // The `()` zeroes the array, which gives the text its terminator.
    char* text = new char[2 * count + 1]();
    for (int i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return text;
}

std::string CryptoUtil::MD5String(const void* data, int length) {
    unsigned char digest[digestSize] = {};
    MD5(data, length, digest);
    // The string is built before the temporary owner frees the array with `delete[]`.
    return std::unique_ptr<char[]>(bin2hex(digest, digestSize)).get();
}
