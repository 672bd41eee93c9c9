#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/engine/pictures/Formats.h"
#include "platform/engine/pictures/Header.h"
#include "platform/engine/pictures/Image.h"

namespace engine::pictures {

/// What a decoder made of a file: its picture, or nothing for a file that does not decode. A sound file of a kind of
/// its format that the library does not read is `unsupported`, told apart from a broken one: fetched again, it would
/// not decode either.
struct Reading {
    std::optional<Image> image;
    bool unsupported = false;

    Reading(std::optional<Image> picture = std::nullopt) : image(std::move(picture)) {}
    Reading(Image picture) : image(std::move(picture)) {}
    static Reading ofUnsupportedKind() {
        Reading reading;
        reading.unsupported = true;
        return reading;
    }
};

/// What reads one format of picture file. Each lives in a file of its own and is named once in `Formats.h`.
struct Decoder {
    /// Whether a file that begins with these bytes is of this format; `start` holds 32, of which the file gave `size`.
    bool (*sniffs)(const unsigned char* start, std::size_t size);
    /// Fills in the sides, the orientation and what decoding takes of a file of this format, which may be read from
    /// anywhere; false for one that cannot be read.
    bool (*readHeader)(std::FILE* file, const unsigned char* start, std::size_t size, Header& header);
    /// The picture of the file, read from its start, as stored (not turned), halved so many times or as often as it
    /// can be, taking at most `share` of memory of its own: row by row through a `BlockReducer` where the format's own
    /// library does not scale it. Nothing for one that does not decode or whose sides differ from the header's.
    Reading (*decode)(std::FILE* file, const std::string& path, const Header& header, int halvings, std::size_t share);
};

#define VANTOR_DECLARE_FORMAT(name) extern const Decoder name##Decoder;
VANTOR_PICTURE_FORMATS(VANTOR_DECLARE_FORMAT)
#undef VANTOR_DECLARE_FORMAT

/// Every format that is read.
std::span<const Decoder* const> decoders();

}  // namespace engine::pictures
