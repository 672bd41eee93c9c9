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
/// The quarters of a baseline JPEG behind an APP1 segment that holds `data`.
Bytes jpegWithApp1(const Bytes& data);
/// Of two components, which name no colours: sound, though its colours are of no kind that a viewer shows.
Bytes jpegOfTwoComponents();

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
/// The PNG with a chunk of that type and data after its header chunk.
Bytes withPngChunk(const Bytes& png, const char* type, const Bytes& data);
/// The colours of `width` x `height` RGBA pixels, without their alpha: a PNG of three samples a pixel.
Bytes opaquePng(const std::vector<std::uint8_t>& rgba, int width, int height);
/// The PNG with the check sum at the end of its compressed pixels made wrong, and every chunk's own made anew.
Bytes withWrongStreamCheckSum(Bytes png);
/// Of a size whose pixels would take gigabytes, all clear; deflated as it is made.
Bytes largePng(int side);
/// Red, green (top), blue and white (bottom) quarters, of a palette, with the EXIF orientation in its own chunk; made
/// row by row, so that it may be of any size.
Bytes quartersPng(int width, int height, bool interlaced, int orientation = 1);

Bytes gif();
/// Red, green (top), blue and white (bottom) quarters, in a frame of that size at (left, top) on a screen of that size
/// (of the frame's size by default), whose other pixels are clear; coded as it is made, so that it may be of any size.
struct Gif {
    int width;
    int height;
    bool interlaced = false;
    int left = 0;
    int top = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};
Bytes quartersGif(const Gif& picture);
Bytes bmp();
/// Red and blue, each a run of one pixel of a palette, compressed, as `width` x `height` claims.
Bytes compressedBmp(int width = 2, int height = 1);
/// Red, green (top), blue and white (bottom) quarters, of 4 or 8 bits to a colour of a palette, 16 (five bits each),
/// 24, or 32 with its alpha (the white one at half its strength), stored from the bottom row up unless `fromTop`.
Bytes quartersBmp(int width, int height, int bits, bool fromTop = false);
/// The quarters in 16 bits of a pixel with a mask of alpha, one bit: with `anyAlpha` every pixel is opaque but the
/// white ones, which are clear; without it, no pixel sets its alpha bit, as some programs leave it.
Bytes quartersBmpWithAlpha16(int width, int height, bool anyAlpha);
Bytes webp();
/// Red, green (top), blue and white (bottom) quarters, lossy or not, with the EXIF orientation in its own chunk, that
/// many bytes longer than its directory.
Bytes quartersWebp(int width, int height, int orientation = 1, bool lossless = false, std::size_t exifPadding = 0);
/// The lossy quarters of 32 x 16 in the extended kind, with an EXIF chunk that holds `exif`.
Bytes quartersWebpWithExif(const Bytes& exif);
/// Red, green (top), blue and white (bottom) quarters as the first frame of an animation, lossy or not, at (left, top),
/// which are even, on a canvas of that size (of the frame's by default), whose other pixels are clear; a black frame
/// over the whole canvas follows.
struct AnimatedWebp {
    int width;
    int height;
    int left = 0;
    int top = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    bool lossless = false;
};
Bytes animatedWebp(const AnimatedWebp& picture);
/// The lossy WebP with the sides in its frame header changed, and nothing else.
Bytes withWebpSides(Bytes webp, int width, int height);

}  // namespace pictures
