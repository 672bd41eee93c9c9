#pragma once

#include <cstdint>
#include <memory>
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

/// A decoded picture, one pixel to a point. It reaches the GPU when it is first drawn.
class Texture {
public:
    explicit Texture(Image premultiplied) : image_(std::move(premultiplied)) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size size() const { return {static_cast<double>(image_.width), static_cast<double>(image_.height)}; }
    const Image& image() const { return image_; }

private:
    Image image_;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The cache of pictures. A bare name and its full path are one entry; misses are not kept.
namespace textures {

/// Null for a file that is missing or holds neither PNG nor JPEG, whatever its extension.
TexturePtr load(const std::string& file);
/// The next `load` reads the file again; those who hold the old texture keep it.
void evict(const std::string& file);

}  // namespace textures
}  // namespace engine
