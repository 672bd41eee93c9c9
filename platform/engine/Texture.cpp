#include "platform/engine/Texture.h"

#include <SDL_image.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

/// Past this many decoded bytes the pictures drawn least recently let go of their pixels.
constexpr std::size_t decodedBudget = 96 << 20;
/// Pictures up to this many pixels are decoded whole when they are loaded, so that a file that does not decode gives
/// no texture and the holders of an evicted one keep what it showed; larger ones wait to be drawn.
constexpr std::int64_t smallPicture = 1024 * 1024;
/// The decoder of JPEG can itself decode at a half, a quarter or an eighth of the size.
constexpr int mostJpegHalvings = 3;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

Surface owned(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

File open(const std::string& path) {
    return {std::fopen(path.c_str(), "rb"), std::fclose};
}

enum class Format { none, png, jpeg };

struct Header {
    Format format = Format::none;
    int width = 0;
    int height = 0;
};

/// Turns the decoder's errors into a jump back to where it was called, with nothing of ours to unwind in between.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;

    explicit JpegErrors(jpeg_decompress_struct& decoder) {
        decoder.err = jpeg_std_error(&manager);
        manager.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); };
        // A truncated photo still shows what it holds, without a word on the terminal.
        manager.output_message = [](j_common_ptr) {};
    }
};

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

/// Reads the JPEG's size and, with `image`, decodes it halved so many times (three at most) into it. False for one
/// that the decoder cannot read.
bool readJpeg(std::FILE* file, int halvings, Header& header, Image* image) {
    jpeg_decompress_struct decoder{};
    JpegErrors errors(decoder);
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    header = {Format::jpeg, static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height)};
    if (image) {
        decoder.out_color_space = JCS_EXT_RGBA;
        decoder.scale_num = 1;
        decoder.scale_denom = 1u << std::clamp(halvings, 0, mostJpegHalvings);
        jpeg_start_decompress(&decoder);
        image->width = static_cast<int>(decoder.output_width);
        image->height = static_cast<int>(decoder.output_height);
        image->pixels.resize(std::size_t(4) * image->width * image->height);
        while (decoder.output_scanline < decoder.output_height) {
            JSAMPROW row = &image->pixels[std::size_t(4) * image->width * decoder.output_scanline];
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
    }
    jpeg_destroy_decompress(&decoder);
    return true;
}

/// What the file holds, told by its content; nothing of the pixels is decoded.
Header readHeader(const std::string& path) {
    const File file = open(path);
    if (!file) return {};
    std::array<unsigned char, 24> start{};
    const std::size_t read = std::fread(start.data(), 1, start.size(), file.get());
    if (read == start.size() && std::memcmp(start.data(), "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(&start[12], "IHDR", 4) == 0) {
        const std::uint32_t width = bigEndian(&start[16]), height = bigEndian(&start[20]);
        // Sides past a signed int are past every limit too.
        const auto side = [](std::uint32_t value) {
            return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX));
        };
        return {Format::png, side(width), side(height)};
    }
    Header header;
    if (read >= 3 && start[0] == 0xff && start[1] == 0xd8 && start[2] == 0xff) {
        std::rewind(file.get());
        if (!readJpeg(file.get(), 0, header, nullptr)) return {};
    }
    return header;
}

bool withinLimits(const Header& header) {
    return header.width > 0 && header.height > 0 && header.width <= textures::largestSide &&
           header.height <= textures::largestSide && std::int64_t(header.width) * header.height <= textures::mostPixels;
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

std::optional<Image> decodePng(const std::string& path, const Header& header) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return {};
    const Surface decoded = owned(IMG_LoadPNG_RW(file));
    SDL_RWclose(file);
    // The file may have been replaced since its header was read.
    if (!decoded || decoded->w != header.width || decoded->h != header.height) return {};
    Image image{decoded->w, decoded->h, std::vector<std::uint8_t>(std::size_t(4) * decoded->w * decoded->h)};
    if (!convertInto(*decoded, image)) return {};
    return image;
}

/// The picture halved so many times, and how many of them the decoder itself could spare.
std::optional<Image> decode(const std::string& path, int halvings) {
    const Header header = readHeader(path);
    if (!withinLimits(header)) return {};
    if (header.format == Format::png) {
        std::optional<Image> image = decodePng(path, header);
        if (image && halvings > 0) image = halved(std::move(*image), halvings);
        return image;
    }
    const File file = open(path);
    Image image;
    Header decoded;
    if (!file || !readJpeg(file.get(), halvings, decoded, &image)) return {};
    if (decoded.width != header.width || decoded.height != header.height) return {};
    return halved(std::move(image), halvings - mostJpegHalvings);
}

}  // namespace

/// The pictures that hold pixels, and the order in which they were last drawn.
struct Budget {
    std::unordered_set<const Texture*> holding;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
    std::uint64_t frameStart = 0;

    void use(const Texture& texture) { texture.lastUse_ = ++clock; }

    /// Lets go of the pixels drawn least recently, but not of those of the frame being drawn.
    void trim() {
        while (bytes > decodedBudget) {
            const Texture* oldest = nullptr;
            for (const Texture* texture : holding) {
                if (texture->lastUse_ <= frameStart && (!oldest || texture->lastUse_ < oldest->lastUse_)) {
                    oldest = texture;
                }
            }
            if (!oldest) return;
            oldest->drop();
        }
    }
};

namespace {

Budget& budget() {
    static auto* budget = new Budget;
    return *budget;
}

struct Cache {
    std::unordered_map<std::string, TexturePtr> byPath;
    /// Spares a list of a thousand rows a search of the folders for each of its pictures.
    std::unordered_map<std::string, std::string> pathOfName;
};

Cache& cache() {
    static auto* cache = new Cache;
    return *cache;
}

}  // namespace

Size halvedSize(int width, int height, int times) {
    for (; times > 0 && width > 1 && height > 1; --times) {
        width /= 2;
        height /= 2;
    }
    return {static_cast<double>(width), static_cast<double>(height)};
}

Image halved(Image image, int times) {
    for (; times > 0 && image.width > 1 && image.height > 1; --times) {
        Image half{image.width / 2, image.height / 2, {}};
        half.pixels.resize(std::size_t(4) * half.width * half.height);
        const std::size_t stride = std::size_t(4) * image.width;
        for (int y = 0; y < half.height; ++y) {
            const std::uint8_t* top = &image.pixels[2 * y * stride];
            const std::uint8_t* bottom = top + stride;
            std::uint8_t* out = &half.pixels[std::size_t(4) * y * half.width];
            for (int x = 0; x < 4 * half.width; ++x) {
                const int left = 8 * (x / 4) + x % 4;
                out[x] =
                    static_cast<std::uint8_t>((top[left] + top[left + 4] + bottom[left] + bottom[left + 4] + 2) / 4);
            }
        }
        image = std::move(half);
    }
    return image;
}

Color Image::at(int x, int y) const {
    const std::uint8_t* pixel = &pixels[4 * (std::size_t(y) * width + x)];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool Image::savePng(const std::string& path) const {
    const Surface surface = owned(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                                     height, 32, 4 * width, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

Texture::Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}

Texture::~Texture() {
    drop();
}

const Image& Texture::pixels(int halvings, int& heldHalvings) const {
    Budget& all = budget();
    all.use(*this);
    if (!decoded_ || halvings_ > halvings) {
        drop();
        const bool early = early_.valid();
        std::optional<Image> image = early ? early_.get() : decode(path_, halvings);
        image_ = image ? std::move(*image) : Image{1, 1, std::vector<std::uint8_t>(4, 0)};
        halvings_ = image && !early ? std::max(halvings, 0) : 0;
        decoded_ = true;
        all.holding.insert(this);
        all.bytes += image_.pixels.size();
        all.trim();
    }
    heldHalvings = halvings_;
    return image_;
}

void Texture::decodeEarly() {
    if (!decoded_ && !early_.valid()) early_ = std::async(std::launch::async, decode, path_, 0);
}

const Image& Texture::image() const {
    int held = 0;
    return pixels(0, held);
}

void Texture::drop() const {
    if (!decoded_) return;
    Budget& all = budget();
    all.bytes -= image_.pixels.size();
    all.holding.erase(this);
    image_ = {};
    decoded_ = false;
    if (Renderer* renderer = Renderer::current()) renderer->forget(*this);
}

bool textures::isRefused(const std::string& path) {
    const Header header = readHeader(path);
    return header.format != Format::none && !withinLimits(header);
}

TexturePtr textures::load(const std::string& file) {
    if (file.empty()) return nullptr;
    auto& [byPath, pathOfName] = cache();
    if (const auto path = pathOfName.find(file); path != pathOfName.end()) {
        if (const auto entry = byPath.find(path->second); entry != byPath.end()) return entry->second;
    }

    const std::string path = files::locate(file);
    if (path.empty()) return nullptr;
    auto entry = byPath.find(path);
    if (entry == byPath.end()) {
        const Header header = readHeader(path);
        if (header.format == Format::none) return nullptr;
        if (!withinLimits(header)) {
            log("Refused the picture %s of %d x %d pixels", path.c_str(), header.width, header.height);
            // Kept, it would be refused at every start again.
            if (path.starts_with(files::writablePath())) files::remove(path);
            return nullptr;
        }
        auto texture = std::make_shared<Texture>(path, header.width, header.height);
        if (std::int64_t(header.width) * header.height <= smallPicture && texture->image().width != header.width) {
            return nullptr;
        }
        // A large picture of the app's own is a screen's background, which the screen shows at about its size.
        if (std::int64_t(header.width) * header.height > smallPicture && !path.starts_with(files::writablePath())) {
            texture->decodeEarly();
        }
        entry = byPath.try_emplace(path, std::move(texture)).first;
    }
    pathOfName[file] = path;
    return entry->second;
}

void textures::evict(const std::string& file) {
    auto& [byPath, pathOfName] = cache();
    // The file may be gone already, and then only its name can lead to the entry.
    std::erase_if(byPath, [&](const auto& entry) { return entry.first == file || entry.first.ends_with('/' + file); });
    pathOfName.erase(file);
}

void textures::beginFrame() {
    budget().frameStart = budget().clock;
}

std::size_t textures::decodedBytes() {
    return budget().bytes;
}

}  // namespace engine
