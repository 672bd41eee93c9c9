#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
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

/// A picture in a file, of the size that its header gives, one pixel to a point. Its pixels are decoded when it is
/// first drawn, only as finely as it is drawn, and they may be let go of while it is not drawn and read again from the
/// file when it is.
class Texture {
public:
    Texture(std::string path, int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size size() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }
    /// The whole picture, premultiplied, halved at most `halvings` times and as often as it can be without reading
    /// more of the file; `heldHalvings` tells how often. A file that has gone or broken since gives one clear pixel.
    const Image& pixels(int halvings, int& heldHalvings) const;
    /// At full size.
    const Image& image() const;
    /// Lets go of the pixels; they are read again when next asked for.
    void drop() const;
    /// Starts to read the whole picture on a thread of its own, for one that is drawn at about its size soon, so that
    /// the frame that first shows it need not wait as long.
    void decodeEarly();
    std::size_t bytes() const { return image_.pixels.size(); }

private:
    std::string path_;
    int width_;
    int height_;
    // Read when drawn, and let go of to stay within the budget.
    mutable Image image_;
    mutable int halvings_ = 0;
    mutable bool decoded_ = false;
    mutable std::future<std::optional<Image>> early_;
    mutable std::uint64_t lastUse_ = 0;

    friend struct Budget;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The cache of pictures. A bare name and its full path are one entry; misses are not kept. The decoded pixels of all
/// pictures together stay within a budget: past it, those drawn least recently are let go of first.
namespace textures {

/// Pictures are refused past these, whatever their file's size, before anything is decoded.
constexpr int largestSide = 8192;
constexpr std::int64_t mostPixels = std::int64_t(largestSide) * largestSide;

/// Null for a file that is missing, holds neither PNG nor JPEG whatever its extension, or holds a picture past the
/// limits; a picture past them in the writable folder is removed. A small picture is decoded at once and is null when
/// it does not decode; a large one is judged by its header until it is drawn.
TexturePtr load(const std::string& file);
/// Whether the file holds a PNG or JPEG whose header gives sides or pixels past the limits.
bool isRefused(const std::string& path);
/// The next `load` reads the file again; those who hold the old texture keep it.
void evict(const std::string& file);
/// Pictures drawn in the frame that begins now are not let go of until it is over.
void beginFrame();
/// What all pictures hold decoded, in bytes.
std::size_t decodedBytes();

}  // namespace textures
}  // namespace engine
