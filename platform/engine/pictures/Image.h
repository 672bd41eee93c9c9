#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

/// Rows of RGBA bytes, from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Color at(int x, int y) const;
    bool savePng(const std::string& path) const;
};

/// Each pixel the mean of four, so many times over, as the levels of a mipmap are made; a side stops at one pixel.
Image halved(Image image, int times);
/// The size that `halved` gives.
Size halvedSize(int width, int height, int times);
}  // namespace engine
