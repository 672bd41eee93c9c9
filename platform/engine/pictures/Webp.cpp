#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"
#include "platform/engine/pictures/Sampler.h"

namespace engine::pictures {
namespace {

/// The sizes of a WebP of any of its three kinds.
void readWebpSize(const unsigned char* start, Header& header) {
    if (std::memcmp(&start[12], "VP8X", 4) == 0) {
        header.width = static_cast<int>(littleEndian(&start[24], 3)) + 1;
        header.height = static_cast<int>(littleEndian(&start[27], 3)) + 1;
    } else if (std::memcmp(&start[12], "VP8L", 4) == 0 && start[20] == 0x2f) {
        const std::uint32_t bits = littleEndian(&start[21], 4);
        header.width = static_cast<int>(bits & 0x3fff) + 1;
        header.height = static_cast<int>(bits >> 14 & 0x3fff) + 1;
    } else if (std::memcmp(&start[12], "VP8 ", 4) == 0 && start[23] == 0x9d && start[24] == 0x01 && start[25] == 0x2a) {
        header.width = static_cast<int>(littleEndian(&start[26], 2) & 0x3fff);
        header.height = static_cast<int>(littleEndian(&start[28], 2) & 0x3fff);
    }
}

bool sniffs(const unsigned char* start, std::size_t size) {
    return size >= 30 && std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(&start[8], "WEBP", 4) == 0;
}

/// The sizes and orientation of a WebP, and what its decoder holds beside what it gives: the file, every pixel of
/// a lossless picture (whose references reach back anywhere in it), and the plane of its alpha, if it has one (a
/// plane coded as a lossless picture of its own is held like one too). Its chunks are skipped over, not read.
bool readHeader(std::FILE* file, const unsigned char* start, std::size_t, Header& header) {
    readWebpSize(start, header);
    bool lossless = false, alpha = false, codedAlpha = false;
    std::array<unsigned char, 9> chunk{};
    for (long at = 12; std::fseek(file, at, SEEK_SET) == 0 && std::fread(chunk.data(), 1, 9, file) >= 8;) {
        const std::uint32_t length = littleEndian(&chunk[4], 4);
        if (std::memcmp(chunk.data(), "VP8L", 4) == 0) lossless = true;
        if (std::memcmp(chunk.data(), "ALPH", 4) == 0) {
            alpha = true;
            codedAlpha = (chunk[8] & 3) != 0;
        }
        if (std::memcmp(chunk.data(), "EXIF", 4) == 0 && std::fseek(file, at + 8, SEEK_SET) == 0) {
            header.orientation = exifChunkOrientation(file, length);
        }
        // Each chunk is padded to an even length.
        if (length > INT32_MAX - at) break;
        at += 8 + long(length) + (length & 1);
    }
    std::fseek(file, 0, SEEK_END);
    const std::size_t pixels = std::size_t(std::max(header.width, 0)) * std::max(header.height, 0);
    header.decodeBytes = static_cast<std::size_t>(std::max(std::ftell(file), 0L)) + (lossless ? 4 * pixels : 0) +
                         (alpha ? (codedAlpha ? 5 : 1) * pixels : 0);
    return true;
}

/// Reads a WebP, lossy or lossless, into premultiplied RGBA, scaled down by its own decoder as it decodes it: a lossy
/// one is never held at full size. A want of memory throws `std::bad_alloc`, so that it is not taken for a broken file.
std::optional<Image> decode(std::FILE* file, const std::string&, const Header& header, int halvings, std::size_t) {
    std::vector<std::uint8_t> data = contentOf(file);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data.data(), data.size(), &config.input) != VP8_STATUS_OK) {
        return {};
    }
    // The file may have been replaced since its header was read.
    if (config.input.width != header.width || config.input.height != header.height) return {};
    const int times = possibleHalvings(header.width, header.height, halvings);
    if (times > 0) {
        config.options.use_scaling = 1;
        config.options.scaled_width = header.width >> times;
        config.options.scaled_height = header.height >> times;
    }
    config.output.colorspace = MODE_rgbA;
    // Let go of however the decoding ends, an allocation of ours that throws too.
    const std::unique_ptr<WebPDecBuffer, decltype(&WebPFreeDecBuffer)> output(&config.output, WebPFreeDecBuffer);
    // The decoder takes the memory of its rows as it writes them, so that a body that ends early costs only what it
    // held.
    const VP8StatusCode status = WebPDecode(data.data(), data.size(), &config);
    data = {};
    std::optional<Image> image;
    if (status == VP8_STATUS_OK) {
        const WebPRGBABuffer& rgba = config.output.u.RGBA;
        image = Image{config.output.width, config.output.height, {}};
        const std::size_t rowBytes = std::size_t(4) * image->width;
        image->pixels.reserve(rowBytes * image->height);
        for (int y = 0; y < image->height; ++y) {
            const std::uint8_t* row = rgba.rgba + std::size_t(y) * rgba.stride;
            image->pixels.insert(image->pixels.end(), row, row + rowBytes);
        }
    }
    if (status == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
    return image;
}

}  // namespace

const Decoder webpDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
