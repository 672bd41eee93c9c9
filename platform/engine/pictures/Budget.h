#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/engine/pictures/Header.h"

namespace engine {

/// The pictures that hold pixels, and the order in which they were last drawn.
struct Budget {
    std::unordered_set<Texture*> holding;
    /// Those that wait for a decoding off the main thread.
    std::unordered_set<Texture*> waiting;
    /// Those in a pause after a decoding that failed for a cause that passes, until the loop has woken for its end.
    std::unordered_set<Texture*> paused;
    /// Checks of downloads, whose outcome goes to their callback.
    std::vector<std::shared_ptr<Decoding>> checks;
    /// While a check's callback runs: what it found of a file that decodes, which `load` takes in place of reading the
    /// file again once it is moved into place.
    struct Handed {
        const PictureHeader& header;
        /// Its pixels, as finely as a row draws them, which the texture holds until it is drawn larger.
        Image& pixels;
        int halvings;
    };
    std::optional<Handed> handed;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
    std::uint64_t frameStart = 0;

    /// The time of a use, later than every one before.
    std::uint64_t tick() { return ++clock; }
    /// Lets go of the pixels drawn least recently, but not of those of the frame being drawn.
    void trim();
    /// Takes in, on the main thread, what the decodings that have ended gave.
    void takeIn();
};

Budget& budget();

namespace pictures {

/// The texture of each path, and the path of each name asked for.
struct Cache {
    std::unordered_map<std::string, TexturePtr> byPath;
    /// Spares a list of a thousand rows a search of the folders for each of its pictures.
    std::unordered_map<std::string, std::string> pathOfName;
};

Cache& cache();

}  // namespace pictures
}  // namespace engine
