#include "platform/engine/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/engine/Files.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

/// Past this many bytes the cache lets go of the pictures that nobody shows.
constexpr std::size_t cacheBudget = 96 << 20;
constexpr int largestSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface owned(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

Surface decodeFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return owned(nullptr);
    Surface surface = owned(IMG_isPNG(file) ? IMG_LoadPNG_RW(file) : IMG_isJPG(file) ? IMG_LoadJPG_RW(file) : nullptr);
    SDL_RWclose(file);
    return surface;
}

/// Expands a picture of one byte a pixel through its palette, each colour premultiplied once.
void expandPalette(const SDL_Surface& decoded, Image& image) {
    std::array<std::array<std::uint8_t, 4>, 256> colors{};
    const SDL_Palette& palette = *decoded.format->palette;
    for (int index = 0; index < std::min(palette.ncolors, 256); ++index) {
        const SDL_Color color = palette.colors[index];
        const auto times = [alpha = color.a](std::uint8_t channel) {
            return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
        };
        colors[index] = {times(color.r), times(color.g), times(color.b), color.a};
    }
    Uint32 key = 0;
    if (SDL_GetColorKey(const_cast<SDL_Surface*>(&decoded), &key) == 0 && key < colors.size()) colors[key] = {};

    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(decoded.pixels) + std::size_t(y) * decoded.pitch;
        for (int x = 0; x < image.width; ++x, out += 4) std::memcpy(out, colors[row[x]].data(), 4);
    }
}

/// Converts straight into the texture's pixels, which spares a copy of a large background, and premultiplies only
/// what can be translucent.
bool convertInto(const SDL_Surface& decoded, Image& image) {
    const Uint32 format = decoded.format->format;
    const int pitch = 4 * image.width;
    auto* surface = const_cast<SDL_Surface*>(&decoded);
    if (format == SDL_PIXELFORMAT_INDEX8) {
        expandPalette(decoded, image);
        return true;
    }
    if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_HasColorKey(surface)) {
        // Only a surface conversion reads the transparency of a packed palette or of a colour key.
        const Surface rgba = owned(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return false;
        for (int y = 0; y < image.height; ++y) {
            std::memcpy(&image.pixels[std::size_t(y) * pitch],
                        static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, pitch);
        }
    } else if (SDL_ConvertPixels(image.width, image.height, format, decoded.pixels, decoded.pitch,
                                 SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch) != 0) {
        return false;
    } else if (!SDL_ISPIXELFORMAT_ALPHA(format)) {
        return true;
    }
    // SDL premultiplies only this format, but it has the alpha in the same byte and treats the other three alike.
    return SDL_PremultiplyAlpha(image.width, image.height, SDL_PIXELFORMAT_BGRA32, image.pixels.data(), pitch,
                                SDL_PIXELFORMAT_BGRA32, image.pixels.data(), pitch) == 0;
}

TexturePtr decode(const std::string& path) {
    const Surface decoded = decodeFile(path);
    if (!decoded || decoded->w > largestSide || decoded->h > largestSide) return nullptr;
    Image image{decoded->w, decoded->h, std::vector<std::uint8_t>(std::size_t(4) * decoded->w * decoded->h)};
    if (!convertInto(*decoded, image)) return nullptr;
    return std::make_shared<Texture>(std::move(image));
}

struct Cache {
    std::unordered_map<std::string, TexturePtr> byPath;
    /// Spares a list of a thousand rows a search of the folders for each of its pictures.
    std::unordered_map<std::string, std::string> pathOfName;

    void trim() {
        std::size_t bytes = 0;
        for (const auto& [path, texture] : byPath) bytes += texture->image().pixels.size();
        if (bytes > cacheBudget) std::erase_if(byPath, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
};

Cache& cache() {
    static auto* cache = new Cache;
    return *cache;
}

}  // namespace

Color Image::at(int x, int y) const {
    const std::uint8_t* pixel = &pixels[4 * (std::size_t(y) * width + x)];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool Image::savePng(const std::string& path) const {
    const Surface surface = owned(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                                     height, 32, 4 * width, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

Texture::~Texture() {
    if (Renderer* renderer = Renderer::current()) renderer->forget(*this);
}

TexturePtr textures::load(const std::string& file) {
    if (file.empty()) return nullptr;
    auto& [byPath, pathOfName] = cache();
    if (const auto path = pathOfName.find(file); path != pathOfName.end()) {
        if (const auto entry = byPath.find(path->second); entry != byPath.end()) return entry->second;
    }

    const std::string path = files::locate(file);
    if (path.empty()) return nullptr;
    const auto entry = byPath.find(path);
    const TexturePtr texture = entry != byPath.end() ? entry->second : decode(path);
    if (!texture) return nullptr;
    pathOfName[file] = path;
    if (byPath.try_emplace(path, texture).second) cache().trim();
    return texture;
}

void textures::evict(const std::string& file) {
    auto& [byPath, pathOfName] = cache();
    // The file may be gone already, and then only its name can lead to the entry.
    std::erase_if(byPath, [&](const auto& entry) { return entry.first == file || entry.first.ends_with('/' + file); });
    pathOfName.erase(file);
}

}  // namespace engine
