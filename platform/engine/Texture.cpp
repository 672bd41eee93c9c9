#include "platform/engine/Texture.h"

#include <SDL_image.h>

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

TexturePtr decode(const std::string& path) {
    const Surface decoded = decodeFile(path);
    if (!decoded || decoded->w > largestSide || decoded->h > largestSide) return nullptr;
    const Surface rgba = owned(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;

    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(4) * rgba->w * rgba->h)};
    // SDL premultiplies only this format, but it has the alpha in the same byte and treats the other three alike.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_BGRA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_BGRA32,
                         image.pixels.data(), 4 * rgba->w);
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
