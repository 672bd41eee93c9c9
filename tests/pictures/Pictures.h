#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

/// Makers of small picture files of every kind that a phone's camera, an editing program or a server may send.
namespace pictures {

using Bytes = std::string;

/// 32 x 16 pixels whose quarters are red, green (top), blue and white (bottom), as a camera stores them: its colour
/// at half the resolution, but for the kind that keeps it in full.
enum class Jpeg {
    baseline,
    progressive,
    progressiveInFullColour,
    progressiveGrey,
    arithmetic,
    progressiveArithmetic,
    restarts,
    grey,
    inks,
    inksAsLumaAndChroma
};
Bytes jpeg(Jpeg kind, int orientation = 1);
/// The same quarters in a picture of any size.
Bytes jpeg(Jpeg kind, int width, int height, int orientation = 1);
/// A progressive picture with that many scans more, each a few bytes.
Bytes jpegOfScans(int extraScans, const Bytes& file = jpeg(Jpeg::progressive));
/// The JPEG with its first scan cut after so many bytes of its coded data, and nothing after.
Bytes cutInFirstScan(const Bytes& jpeg, std::size_t dataBytes);
/// The JPEG with the sides in its frame header changed, and nothing else.
Bytes withSides(Bytes jpeg, int width, int height);

/// One PNG, of `rows` equal rows of the given samples, each at `depth` bits.
struct Png {
    int colorType;
    int depth;
    std::vector<int> samples;
    std::vector<engine::Color> palette = {};
    /// As the chunk holds it: alphas of the palette, or the key colour's samples.
    std::vector<int> transparency = {};
    bool interlaced = false;
};
Bytes png(const Png& picture, int width, int rows = 3);
/// The PNG with the sides in its header changed, and its check sum made anew.
Bytes withPngSides(Bytes png, int width, int height);
/// Of a size whose pixels would take gigabytes, all clear; deflated as it is made.
Bytes largePng(int side);

Bytes gif();
Bytes bmp();
Bytes webp();

}  // namespace pictures
