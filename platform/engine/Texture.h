#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/pictures/Image.h"
#include "platform/engine/pictures/Limits.h"

namespace engine {

struct Decoding;
struct PictureHeader;

/// A picture in a file, of the size that its header gives (turned upright), one pixel to a point. Its pixels are
/// decoded when it is first drawn, only as finely as it is drawn, and they may be let go of while it is not drawn and
/// read again from the file when it is.
///
/// A picture decoded off the main thread (a download's) shows nothing, or what it held before, until its pixels are
/// taken in at the start of a later step; the app's own pictures are decoded on the spot.
class Texture {
public:
    Texture(std::string path, std::shared_ptr<const PictureHeader> header, bool offThread = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size size() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }
    /// The whole picture, premultiplied, halved at most `halvings` times and as often as it can be without reading
    /// more of the file; `heldHalvings` tells how often. A file that has gone or broken since gives one clear pixel.
    /// Null while a picture decoded off the main thread, or one of the app's own decoded early, has nothing to show
    /// yet.
    const Image* pixels(int halvings, int& heldHalvings) const;
    /// At full size; for one decoded off the main thread, what it holds now.
    const Image& image() const;
    /// Whether it has pixels to show.
    bool hasPixels() const { return decoded_; }
    /// Lets go of the pixels; they are read again when next asked for.
    void drop() const;
    /// Reads the whole picture on the spot; false when it does not decode.
    bool decodeNow();
    /// Starts to read the whole picture off the main thread, for one that is drawn at about its size soon, so that the
    /// frame that first shows it need not wait as long. Its pixels count within the budget as soon as they are in.
    void decodeEarly();
    std::size_t bytes() const { return image_.pixels.size(); }

private:
    void startDecoding(int halvings) const;
    /// Takes in what the decoding under way gave; false while it is still under way.
    bool takeDecoded() const;
    void hold(Image image, int halvings) const;

    std::string path_;
    int width_;
    int height_;
    bool offThread_;
    // Read when drawn, and let go of to stay within the budget.
    mutable Image image_;
    mutable int halvings_ = 0;
    mutable bool decoded_ = false;
    /// Set once its file has failed to decode off the main thread; it then shows nothing.
    mutable bool failed_ = false;
    /// Set while it holds what a decoding started early gave, before it was first drawn.
    mutable bool wholeFromEarly_ = false;
    /// What the file held when it was loaded, or when a fresh one of the same sides that took its path was decoded.
    mutable std::shared_ptr<const PictureHeader> header_;
    mutable std::shared_ptr<Decoding> decoding_;
    mutable std::uint64_t lastUse_ = 0;

    friend struct Budget;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The cache of pictures. A bare name and its full path are one entry; misses are not kept. The decoded pixels of all
/// pictures together stay within a budget: past it, those drawn least recently are let go of first.
namespace textures {

/// Null for a file that is missing, holds no picture that we read (PNG, JPEG, GIF, BMP, WebP) whatever its extension,
/// or holds a picture past the limits; a picture past them in the writable folder is removed. A small picture of the
/// app's own is decoded at once and is null when it does not decode; others are judged by their header until drawn.
/// Pictures of the writable folder, which come from outside, are decoded off the main thread; one that fails to decode
/// there is removed, so that it is fetched anew.
TexturePtr load(const std::string& file);
/// Whether the file holds a picture whose header gives sides or pixels past the limits, or whose decoding would take
/// more than its share of memory; the log says so.
bool isRefused(const std::string& path);
/// What judging a file found.
enum class Judgement { decodes, broken, refused };
/// Reads the file's header and decodes the file off the main thread, reduced about as much as it may be drawn in a
/// row, and tells on the main thread whether it decodes, or is refused by the limits, which the log says. A `load` of
/// the file within `done`, as it was or moved elsewhere, takes the header found rather than read it again.
void checkDecodes(const std::string& path, std::function<void(Judgement)> done);
/// How many decodings are queued or under way, or have ended and wait to be taken in.
int decodesUnderWay();
/// Those of them that a frame may soon wait for: all but the early ones of pictures that only the cache holds and
/// nothing has drawn yet.
int decodesAwaited();
/// Waits for every decoding under way and takes in its pixels, for a picture of the screen as a whole; never for a
/// frame.
void finishDecodes();
/// The next `load` reads the file again; those who hold the old texture keep it.
void evict(const std::string& file);
/// Pictures drawn in the frame that begins now are not let go of until it is over.
void beginFrame();
/// What all pictures hold decoded, in bytes.
std::size_t decodedBytes();

}  // namespace textures
}  // namespace engine
