/*
 * Turns bytes into Base64 text and back in two layers: the outer functions get a buffer from
 * `malloc` and hand it over, the inner ones fill it. Encoding is left to OpenSSL; decoding gathers
 * 6-bit values into groups of four characters and writes up to three bytes for each.
 */
#include "base/Base64.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zr {
namespace {

constexpr unsigned groupCharacters = 4;
constexpr unsigned groupBytes = 3;
constexpr unsigned bitsPerCharacter = 6;

}  // namespace

void _base64Encode(const unsigned char* in, unsigned int size, char* out) {
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out), in, static_cast<int>(size));
}

// OpenSSL's decoder will not do: it refuses foreign characters, which are skipped here.
int _base64Decode(const unsigned char* in, unsigned int size, unsigned char* out, unsigned int* outSize) {
    unsigned bits = 0;
    unsigned characters = 0;
    *outSize = 0;
    const auto writeGroup = [&] {
        // Moves a short group to the top of its 24 bits, so that the same shifts fit it. "TWE="
        // has 3 characters: their 18 bits go up by 6, then shifts of 16 and 8 give the 2 bytes
        // "Ma".
        bits <<= (groupCharacters - characters) * bitsPerCharacter;
        for (unsigned i = 1; i < characters; ++i) out[(*outSize)++] = bits >> 8 * (groupBytes - i);
        bits = characters = 0;
    };

    for (unsigned i = 0; i < size; ++i) {
        if (in[i] == '=') {
            // A single character carries 6 bits, too few for a byte.
            if (characters == 1) {
                std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing");
                return 1;
            }
            writeGroup();
            break;
        }
        const std::size_t value = std::string_view(alphabet).find(static_cast<char>(in[i]));
        if (value == std::string_view::npos) continue;
        bits = bits << bitsPerCharacter | value;
        if (++characters == groupCharacters) writeGroup();
    }
    return 0;
}

int base64Encode(const unsigned char* in, unsigned int size, char** out) {
    // Rounds up to whole groups, so 4 bytes give 8 characters; the terminator that
    // `EVP_EncodeBlock` adds needs one byte more.
    const unsigned length = (size + groupBytes - 1) / groupBytes * groupCharacters;
    *out = static_cast<char*>(std::malloc(length + 1));
    if (*out) _base64Encode(in, size, *out);
    return static_cast<int>(length);
}

int base64Decode(const unsigned char* in, unsigned int size, unsigned char** out) {
    *out = static_cast<unsigned char*>(std::malloc(size / groupCharacters * groupBytes + 1));
    if (!*out) return 0;

    unsigned decoded = 0;
    if (_base64Decode(in, size, *out, &decoded) == 0) return static_cast<int>(decoded);
    std::printf("Base64Utils: error decoding");
    std::free(*out);
    *out = nullptr;
    return 0;
}

}  // namespace zr
