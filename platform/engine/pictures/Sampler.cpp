#include "platform/engine/pictures/Sampler.h"

#include <cstddef>

namespace engine::pictures {

void premultiply(std::uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        const unsigned alpha = pixels[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixels[channel] = (pixels[channel] * alpha + 127) / 255;
    }
}

/// Halvings as `halved` makes them: a side stops at one pixel.
int possibleHalvings(int width, int height, int halvings) {
    int times = 0;
    while (times < halvings && (width >> times) > 1 && (height >> times) > 1) ++times;
    return times;
}

}  // namespace engine::pictures
