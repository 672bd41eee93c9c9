#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/pictures/Header.h"

namespace engine {
namespace textures {

/// Pictures are refused past these, whatever their file's size, before anything is decoded.
constexpr int largestSide = 8192;
constexpr std::int64_t mostPixels = std::int64_t(largestSide) * largestSide;

/// A decoding may take at most this much memory of its own, whatever it gives; a picture that would take more is
/// refused.
constexpr std::size_t decodeShare = 64 << 20;
/// A JPEG of many scans keeps every coefficient until its last scan. One that needs more than its share may take this
/// much while no other decoding runs, once its data has shown that it holds as many blocks as its header claims: all
/// of a colour picture of 8192 x 8192 pixels with its colour at half the resolution, as cameras and phones store it
/// (192 MB), any grey one, and one that keeps its colour at full resolution up to about 34 M pixels.
constexpr std::size_t largeDecodeShare = 200 << 20;
/// A JPEG of more scans than this is refused: each scan is read over the whole picture, and a few bytes make one.
constexpr int mostJpegScans = 300;

/// Divides the shares, and what the decoders' own working memory is judged to take, so many times: the tests prove on
/// pictures of a side so many times halved what holds of the largest. The app keeps them whole.
void divideShares(int divisor);
/// The shares above, as divided.
std::size_t usualShare();
std::size_t largerShare();
/// So much of what a decoder is judged to take beside what it keeps.
std::size_t workingBytes(std::size_t bytes);

}  // namespace textures

namespace pictures {

/// Whether a picture of that header may be decoded: its sides, its pixels and what its decoding takes.
inline bool withinLimits(const Header& header) {
    return header.width > 0 && header.height > 0 && header.width <= textures::largestSide &&
           header.height <= textures::largestSide &&
           std::int64_t(header.width) * header.height <= textures::mostPixels &&
           header.decodeBytes <= (header.mayTakeMore ? textures::largerShare() : textures::usualShare());
}

}  // namespace pictures
}  // namespace engine
