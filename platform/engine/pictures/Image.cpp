/*
 * Halves pictures by averaging blocks of four pixels, reads single pixels, and saves PNGs through
 * SDL_image, loaded at run time. Both halving functions stop on the same condition, so the size
 * can be known before any pixel is touched. Saving holds the library's lock throughout the call.
 */
#include "platform/engine/pictures/Image.h"

#include <memory>

#include "platform/engine/LateLibrary.h"
#include "platform/engine/pictures/ImageLibrary.h"

namespace engine {

pictures::ImageLibrary& pictures::imageLibrary() {
    // Never destroyed: a thread may still use it as the process ends.
    static auto* library = [] {
        auto* functions = new ImageLibrary;
        const LateLibrary library("libSDL2_image-2.0.so.0", "libsdl2-image-2.0-0");
        // Both functions or neither: when one is lacking, both become null.
        if (!library.take(functions->load, "IMG_Load") || !library.take(functions->savePng, "IMG_SavePNG")) {
            functions->load = nullptr;
            functions->savePng = nullptr;
        }
        return functions;
    }();
    return *library;
}

Size halvedSize(int width, int height, int times) {
    // Asked to halve 5 x 3 twice, this stops after one round at 2 x 1, as the height can go no
    // lower.
    for (; times > 0 && width > 1 && height > 1; --times) {
        width /= 2;
        height /= 2;
    }
    return {static_cast<double>(width), static_cast<double>(height)};
}

Image halved(Image image, int times) {
    for (; times > 0 && image.width > 1 && image.height > 1; --times) {
        // Rounding down leaves the last column or row of an odd side out of the mean.
        Image half{image.width / 2, image.height / 2, {}};
        half.pixels.resize(std::size_t(4) * half.width * half.height);
        const std::size_t stride = std::size_t(4) * image.width;
        for (int y = 0; y < half.height; ++y) {
            const std::uint8_t* top = &image.pixels[2 * y * stride];
            const std::uint8_t* bottom = top + stride;
            std::uint8_t* out = &half.pixels[std::size_t(4) * y * half.width];
            for (int x = 0; x < 4 * half.width; ++x) {
                // Here x counts bytes: byte 6 is channel 2 of output pixel 1, so left is 8 + 2 =
                // 10, and left + 4 is that channel one pixel further.
                const int left = 8 * (x / 4) + x % 4;
                out[x] =
                    static_cast<std::uint8_t>((top[left] + top[left + 4] + bottom[left] + bottom[left + 4] + 2) / 4);
            }
        }
        image = std::move(half);
    }
    return image;
}

Color Image::at(int x, int y) const {
    const std::uint8_t* pixel = &pixels[4 * (std::size_t(y) * width + x)];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool Image::savePng(const std::string& path) const {
    // The surface borrows the pixels, so freeing it leaves the vector alone.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32, 4 * width,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    pictures::ImageLibrary& library = pictures::imageLibrary();
    const std::lock_guard lock(library.lock);
    return surface && library.savePng && library.savePng(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
