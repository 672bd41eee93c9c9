#pragma once

#include <SDL_image.h>

#include <mutex>

namespace engine::pictures {

/// The image library, for the rare pictures that no decoder of ours reads and for saving PNGs. It is loaded where it is
/// first needed, with the dozen libraries that it loads in turn; it keeps globals of its own, which it writes as it
/// loads, so one thread at a time uses it, under `lock`.
struct ImageLibrary {
    /// Null where the library cannot be loaded.
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    std::mutex lock;
};

/// Loads the library at the first call, from any thread.
ImageLibrary& imageLibrary();

}  // namespace engine::pictures
