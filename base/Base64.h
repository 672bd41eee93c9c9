#pragma once

/// Base64 with the standard alphabet, padded, without line breaks.
namespace zr {

inline constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

extern "C" {

/// Stores a terminated text from `malloc` in `out` (null when there is no memory) and returns its length.
int base64Encode(const unsigned char* in, unsigned int size, char** out);
/// Stores a block from `malloc` in `out` and returns its size; null and 0 on failure. Foreign characters are skipped.
int base64Decode(const unsigned char* in, unsigned int size, unsigned char** out);
}

/// The same into buffers that the caller has sized. The decoder returns the number of errors.
void _base64Encode(const unsigned char* in, unsigned int size, char* out);
int _base64Decode(const unsigned char* in, unsigned int size, unsigned char* out, unsigned int* outSize);

}  // namespace zr
