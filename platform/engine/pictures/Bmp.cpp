#include <SDL.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/ImageLibrary.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"
#include "platform/engine/pictures/Sampler.h"

namespace engine::pictures {
namespace {

/// Of a BMP: its rows as they stand, or compressed, which the image library reads.
enum Variant { stored, compressed };

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// What an uncompressed BMP's header says of how its rows are stored.
struct BmpLayout {
    int width = 0;
    int height = 0;
    bool fromTop = false;
    int bits = 0;
    /// Where its rows begin, and the bytes of each.
    std::uint32_t rowsAt = 0;
    std::size_t rowBytes = 0;
    /// Of red, green, blue and alpha, in a pixel of 16 or 32 bits; no alpha for none.
    std::array<std::uint32_t, 4> masks{};
    /// Blue, green, red, and one byte more in all but the oldest kind.
    std::vector<std::uint8_t> palette;
    int paletteEntryBytes = 4;
};

/// The layout of a BMP whose rows are stored as they stand, one after the other, each padded to four bytes; nothing
/// for one that is compressed or that the file cannot hold whole: its body has exactly its rows' bytes.
std::optional<BmpLayout> readBmpLayout(std::FILE* file) {
    std::array<unsigned char, 70> start{};
    if (std::fseek(file, 0, SEEK_SET) != 0) return {};
    const std::size_t read = std::fread(start.data(), 1, start.size(), file);
    if (read < 26) return {};
    BmpLayout layout;
    layout.rowsAt = littleEndian(&start[10], 4);
    const std::uint32_t infoBytes = littleEndian(&start[14], 4);
    std::uint32_t compression = 0, colours = 0;
    if (infoBytes == 12) {
        // The oldest kind: sides of two bytes, and colours of three.
        layout.width = static_cast<int>(littleEndian(&start[18], 2));
        layout.height = static_cast<int>(littleEndian(&start[20], 2));
        layout.bits = static_cast<int>(littleEndian(&start[24], 2));
        layout.paletteEntryBytes = 3;
    } else if (infoBytes >= 40 && read >= 54) {
        layout.width = static_cast<std::int32_t>(littleEndian(&start[18], 4));
        const auto height = static_cast<std::int32_t>(littleEndian(&start[22], 4));
        layout.fromTop = height < 0;
        layout.height = height == INT32_MIN ? 0 : std::abs(height);
        layout.bits = static_cast<int>(littleEndian(&start[28], 2));
        compression = littleEndian(&start[30], 4);
        colours = littleEndian(&start[46], 4);
        // The masks follow a header of 40 bytes, and lie within a longer one.
        if (compression == 3 || compression == 6) {
            if (read < 54 + (compression == 6 ? 16 : 12)) return {};
            for (int mask = 0; mask < (compression == 6 || infoBytes >= 56 ? 4 : 3); ++mask) {
                layout.masks[mask] = littleEndian(&start[54 + 4 * mask], 4);
            }
        }
    } else {
        return {};
    }
    const int bits = layout.bits;
    if (layout.width <= 0 || layout.height <= 0 || (compression != 0 && compression != 3 && compression != 6))
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    if (compression == 0 && bits == 16) layout.masks = {0x7c00, 0x03e0, 0x001f, 0};
    if (compression == 0 && bits == 32) layout.masks = {0xff0000, 0xff00, 0xff, 0};
    if (compression != 0 && bits != 16 && bits != 32) return {};
    if (bits <= 8) {
        const std::uint32_t entries = colours > 0 && colours < (1u << bits) ? colours : 1u << bits;
        layout.palette.resize(std::size_t(entries) * layout.paletteEntryBytes);
        if (infoBytes > 1024 || std::fseek(file, long(14 + infoBytes), SEEK_SET) != 0) return {};
        layout.palette.resize(std::fread(layout.palette.data(), 1, layout.palette.size(), file));
    }
    layout.rowBytes = (std::size_t(layout.width) * bits + 31) / 32 * 4;
    if (std::fseek(file, 0, SEEK_END) != 0) return {};
    const long size = std::ftell(file);
    if (size < 0 ||
        std::uint64_t(layout.rowsAt) + std::uint64_t(layout.rowBytes) * layout.height > std::uint64_t(size)) {
        return {};
    }
    return layout;
}

/// A channel of a pixel by its mask, scaled to a byte.
std::uint8_t masked(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 255;
    const int shift = std::countr_zero(mask);
    const std::uint32_t most = mask >> shift;
    return static_cast<std::uint8_t>((std::uint64_t((pixel & mask) >> shift) * 255 + most / 2) / most);
}

/// Reads an uncompressed BMP of any depth into premultiplied RGBA, halved so many times, a row at a time, from the
/// top, wherever its rows are stored.
std::optional<Image> decodeStored(std::FILE* file, const Header& header, int halvings) {
    const std::optional<BmpLayout> layout = readBmpLayout(file);
    if (!layout || layout->width != header.width || layout->height != header.height) return {};
    BlockReducer reducer(header.width, header.height, possibleHalvings(header.width, header.height, halvings));
    std::vector<std::uint8_t> stored(layout->rowBytes), row(std::size_t(4) * layout->width);
    const int bits = layout->bits;
    std::array<std::uint32_t, 4> masks = layout->masks;
    const auto readRow = [&](int y) {
        const int storedRow = layout->fromTop ? y : layout->height - 1 - y;
        return std::fseek(file, long(layout->rowsAt + std::uint64_t(storedRow) * layout->rowBytes), SEEK_SET) == 0 &&
               std::fread(stored.data(), 1, stored.size(), file) == stored.size();
    };
    // Some programs give a mask of alpha and leave it empty: such a picture is opaque, as other viewers show it.
    bool anyAlpha = masks[3] == 0;
    const int pixelBytes = bits / 8;
    for (int y = 0; y < layout->height && !anyAlpha; ++y) {
        if (!readRow(y)) return {};
        for (int x = 0; x < layout->width && !anyAlpha; ++x)
            anyAlpha = (littleEndian(&stored[std::size_t(pixelBytes) * x], pixelBytes) & masks[3]) != 0;
    }
    if (!anyAlpha) masks[3] = 0;
    for (int y = 0; y < layout->height; ++y) {
        if (!readRow(y)) return {};
        for (int x = 0; x < layout->width; ++x) {
            std::uint8_t* pixel = &row[std::size_t(4) * x];
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const unsigned index = stored[x / perByte] >> (8 - bits * (x % perByte + 1)) & ((1u << bits) - 1);
                const std::size_t at = std::size_t(index) * layout->paletteEntryBytes;
                const bool known = at + 2 < layout->palette.size();
                // Stored blue first; an index past the table is black.
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] = known ? layout->palette[at + 2 - channel] : 0;
                pixel[3] = 255;
            } else if (bits == 24) {
                pixel[0] = stored[3 * x + 2], pixel[1] = stored[3 * x + 1], pixel[2] = stored[3 * x];
                pixel[3] = 255;
            } else {
                const std::uint32_t value = littleEndian(&stored[std::size_t(bits / 8) * x], bits / 8);
                for (int channel = 0; channel < 4; ++channel) pixel[channel] = masked(value, masks[channel]);
            }
        }
        premultiply(row.data(), layout->width);
        reducer.add(0, y, row.data());
    }
    if (!reducer.complete()) return {};
    return reducer.take();
}

/// A compressed BMP, through the image library, which holds it whole at a byte to a pixel of its palette (or at its
/// own depth); its rows are converted one at a time and reduced as they come.
std::optional<Image> decodeCompressed(const std::string& path, const Header& header, int halvings) {
    ImageLibrary& library = imageLibrary();
    const std::lock_guard lock(library.lock);
    const Surface decoded(library.load ? library.load(path.c_str()) : nullptr, SDL_FreeSurface);
    if (!decoded || decoded->w != header.width || decoded->h != header.height) return {};
    const SDL_PixelFormat& format = *decoded->format;
    const SDL_Palette* palette = format.palette;
    if (SDL_ISPIXELFORMAT_INDEXED(format.format) && (format.BitsPerPixel != 8 || !palette)) return {};
    BlockReducer reducer(header.width, header.height, possibleHalvings(header.width, header.height, halvings));
    std::vector<std::uint8_t> row(std::size_t(4) * header.width);
    for (int y = 0; y < header.height; ++y) {
        const auto* stored = static_cast<const std::uint8_t*>(decoded->pixels) + std::size_t(y) * decoded->pitch;
        if (palette) {
            for (int x = 0; x < header.width; ++x) {
                // An index past the palette is black.
                const SDL_Color colour =
                    stored[x] < palette->ncolors ? palette->colors[stored[x]] : SDL_Color{0, 0, 0, 255};
                std::uint8_t* pixel = &row[std::size_t(4) * x];
                pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = 255;
            }
        } else if (SDL_ConvertPixels(header.width, 1, format.format, stored, decoded->pitch, SDL_PIXELFORMAT_RGBA32,
                                     row.data(), static_cast<int>(row.size())) != 0) {
            return {};
        }
        premultiply(row.data(), header.width);
        reducer.add(0, y, row.data());
    }
    if (!reducer.complete()) return {};
    return reducer.take();
}

bool sniffs(const unsigned char* start, std::size_t size) {
    return size >= 26 && start[0] == 'B' && start[1] == 'M';
}

bool readHeader(std::FILE* file, const unsigned char* start, std::size_t, Header& header) {
    // Read a row at a time, unless it is compressed.
    if (const std::optional<BmpLayout> layout = readBmpLayout(file)) {
        header.width = layout->width;
        header.height = layout->height;
        return true;
    }
    header.variant = compressed;
    const auto height = static_cast<std::int32_t>(littleEndian(&start[22], 4));
    header.width = static_cast<std::int32_t>(littleEndian(&start[18], 4));
    header.height = height == INT32_MIN ? 0 : std::abs(height);
    // A file whose rows are stored as they stand and that cannot hold them lies.
    const std::uint32_t compression = littleEndian(&start[30], 2);
    if (compression == 0 || compression == 3 || compression == 6) {
        header.decodeBytes = SIZE_MAX;
        return true;
    }
    // Held whole by the image library, at a byte to a pixel: it unpacks a compressed BMP into its palette. A row is
    // converted at a time, and reduced beside it.
    const std::size_t width = std::max(header.width, 0);
    header.decodeBytes = width * std::max(header.height, 0) + 64 * width;
    return true;
}

Reading decode(std::FILE* file, const std::string& path, const Header& header, int halvings, std::size_t) {
    return header.variant == compressed ? decodeCompressed(path, header, halvings)
                                        : decodeStored(file, header, halvings);
}

}  // namespace

const Decoder bmpDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
