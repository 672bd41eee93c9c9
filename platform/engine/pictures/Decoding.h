#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/pictures/Header.h"
#include "platform/engine/pictures/Image.h"

namespace engine::pictures {

/// What a decoding found: `failed` is a want of memory, of the decoding's or of its library's, or of the descriptors
/// to open the file with, or whatever else a library threw, which says nothing of the file; `unsupported` a sound file
/// of a kind of its format that its library does not read, which the same file fetched again would not mend.
enum class Verdict { decoded, broken, replaced, refused, failed, unsupported };

struct Decoded {
    std::optional<Image> image;
    /// How many times it was halved, as asked or, for a check, as chosen.
    int halvings = 0;
    Verdict verdict = Verdict::broken;
    /// Of the file that was read.
    Header header;
};

/// A decoding's turn, for as long as it lives. One that runs `alone` waits until no other runs, and those that come
/// after it wait until it has run; the others run side by side while the `bytes` that they may take stay within the
/// larger share. One that does not `enter` takes no turn.
class Turn {
public:
    Turn(bool alone, std::size_t bytes, bool enters = true);
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();

private:
    bool alone_;
    std::size_t bytes_;
    bool enters_;
};

/// The picture halved so many times (for a check, below zero: about as much as a row draws it), upright. With
/// `expected`, the header read before, which holds as long as the file is the one it was read from; else, or for a file
/// that took its path since and gives a picture of the same sides, it is read here. One of the pool's waits for its
/// turn, until what the decodings under way may take leaves room for it within the larger share, and is skipped when it
/// is no longer `wanted` by then; one of the main thread's waits only when it needs the larger share. One that fails
/// for want of memory has `failed`, and says so, on whichever thread it runs.
Decoded decode(const std::string& path, int halvings, const Header* expected = nullptr,
               const std::atomic<bool>* wanted = nullptr);

/// Says that the picture is refused by the limits.
void logRefusal(const std::string& path, const Header& header);

}  // namespace engine::pictures
