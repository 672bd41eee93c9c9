#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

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

/// What the chunks of a WebP say of its decoding: whether its picture is lossless, and how its alpha is coded; of an
/// animation, what those of its first frame say.
struct Chunks {
    bool lossless = false;
    bool alpha = false;
    bool codedAlpha = false;
    bool animated = false;
};

/// Reads the chunks that begin in [at, end), and those of the first frame among them, with the orientation that they
/// name into the header. Each is skipped over, not read.
void readChunks(std::FILE* file, long at, long end, Header& header, Chunks& chunks, bool inFrame = false) {
    std::array<unsigned char, 9> chunk{};
    bool firstFrame = true;
    while (at < end && std::fseek(file, at, SEEK_SET) == 0 && std::fread(chunk.data(), 1, 9, file) >= 8) {
        const std::uint32_t length = littleEndian(&chunk[4], 4);
        if (std::memcmp(chunk.data(), "VP8L", 4) == 0) chunks.lossless = true;
        if (std::memcmp(chunk.data(), "ALPH", 4) == 0) {
            chunks.alpha = true;
            chunks.codedAlpha = (chunk[8] & 3) != 0;
        }
        if (!inFrame && std::memcmp(chunk.data(), "EXIF", 4) == 0 && std::fseek(file, at + 8, SEEK_SET) == 0) {
            header.orientation = exifChunkOrientation(file, length);
        }
        // A frame's own chunks follow its place and sides, and its duration and flags.
        constexpr long frameFields = 16;
        if (!inFrame && std::memcmp(chunk.data(), "ANMF", 4) == 0 && std::exchange(firstFrame, false) &&
            length >= frameFields) {
            chunks.animated = true;
            readChunks(file, at + 8 + frameFields, at + 8 + long(length), header, chunks, true);
        }
        // Each chunk is padded to an even length.
        if (length > INT32_MAX - at) break;
        at += 8 + long(length) + (length & 1);
    }
}

/// The sizes and orientation of a WebP, and what its decoder holds beside what it gives: the file, every pixel of
/// a lossless picture (whose references reach back anywhere in it), and the plane of its alpha, if it has one (a
/// plane coded as a lossless picture of its own is held like one too). The first frame of an animation is held whole
/// too, as it is decoded before it is reduced.
bool readHeader(std::FILE* file, const unsigned char* start, std::size_t, Header& header) {
    readWebpSize(start, header);
    Chunks chunks;
    readChunks(file, 12, LONG_MAX, header, chunks);
    std::fseek(file, 0, SEEK_END);
    const std::size_t pixels = std::size_t(std::max(header.width, 0)) * std::max(header.height, 0);
    header.decodeBytes = static_cast<std::size_t>(std::max(std::ftell(file), 0L)) + (chunks.lossless ? 4 * pixels : 0) +
                         (chunks.alpha ? (chunks.codedAlpha ? 5 : 1) * pixels : 0) + (chunks.animated ? 4 * pixels : 0);
    return true;
}

using DecodedBuffer = std::unique_ptr<WebPDecBuffer, decltype(&WebPFreeDecBuffer)>;

/// What the decoder's status says of the file; a want of memory throws `std::bad_alloc`, so that it is not taken for
/// a broken file.
Reading failure(VP8StatusCode status) {
    if (status == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
    return status == VP8_STATUS_UNSUPPORTED_FEATURE ? Reading::ofUnsupportedKind() : Reading{};
}

/// Reads a still WebP, lossy or lossless, into premultiplied RGBA, scaled down by its own decoder as it decodes it: a
/// lossy one is never held at full size.
Reading decodeStill(std::vector<std::uint8_t> data, WebPDecoderConfig& config, const Header& header, int halvings) {
    const int times = possibleHalvings(header.width, header.height, halvings);
    if (times > 0) {
        config.options.use_scaling = 1;
        config.options.scaled_width = header.width >> times;
        config.options.scaled_height = header.height >> times;
    }
    // Premultiplied here, rounded as every other picture is: the library's own rounds down.
    config.output.colorspace = MODE_RGBA;
    // Let go of however the decoding ends, an allocation of ours that throws too.
    const DecodedBuffer output(&config.output, WebPFreeDecBuffer);
    // The decoder takes the memory of its rows as it writes them, so that a body that ends early costs only what it
    // held.
    const VP8StatusCode status = WebPDecode(data.data(), data.size(), &config);
    data = {};
    if (status != VP8_STATUS_OK) return failure(status);
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    Image image{config.output.width, config.output.height, {}};
    const std::size_t rowBytes = std::size_t(4) * image.width;
    image.pixels.reserve(rowBytes * image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = rgba.rgba + std::size_t(y) * rgba.stride;
        image.pixels.insert(image.pixels.end(), row, row + rowBytes);
    }
    premultiply(image.pixels.data(), std::size_t(image.width) * image.height);
    return image;
}

/// Reads the first frame of an animated WebP into premultiplied RGBA of the size of its canvas, halved so many times,
/// as it shows before the animation moves on: what lies outside the frame is clear, whether the frame is blended or
/// not. The frame is decoded whole and reduced row by row, as a GIF's first frame is.
Reading decodeFirstFrame(const std::vector<std::uint8_t>& data, const Header& header, int halvings) {
    const WebPData whole{data.data(), data.size()};
    const std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demuxer(WebPDemux(&whole), WebPDemuxDelete);
    if (!demuxer || int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH)) != header.width ||
        int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT)) != header.height) {
        return {};
    }
    WebPIterator frame{};
    if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return {};
    const std::unique_ptr<WebPIterator, decltype(&WebPDemuxReleaseIterator)> release(&frame, WebPDemuxReleaseIterator);
    // The demuxer keeps each frame on the canvas.
    if (frame.x_offset < 0 || frame.y_offset < 0 || frame.width <= 0 || frame.height <= 0 ||
        frame.x_offset + frame.width > header.width || frame.y_offset + frame.height > header.height) {
        return {};
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return {};
    config.output.colorspace = MODE_RGBA;
    const DecodedBuffer output(&config.output, WebPFreeDecBuffer);
    const VP8StatusCode status = WebPDecode(frame.fragment.bytes, frame.fragment.size, &config);
    if (status != VP8_STATUS_OK) return failure(status);
    if (config.output.width != frame.width || config.output.height != frame.height) return {};

    BlockReducer reducer(header.width, header.height, possibleHalvings(header.width, header.height, halvings));
    std::vector<std::uint8_t> row(std::size_t(4) * header.width);
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    const std::size_t frameRowBytes = std::size_t(4) * frame.width;
    for (int y = 0; y < header.height; ++y) {
        const int frameY = y - frame.y_offset;
        if (frameY < 0 || frameY >= frame.height) {
            std::fill(row.begin(), row.end(), 0);
        } else {
            std::uint8_t* inFrame = &row[std::size_t(4) * frame.x_offset];
            std::copy_n(rgba.rgba + std::size_t(frameY) * rgba.stride, frameRowBytes, inFrame);
            premultiply(inFrame, std::size_t(frame.width));
        }
        // The columns beside the frame stay clear.
        reducer.add(0, y, row.data());
    }
    if (!reducer.complete()) return {};
    return reducer.take();
}

/// Reads a WebP of any of its kinds; of an animation, its first frame. A want of memory throws `std::bad_alloc`, so
/// that it is not taken for a broken file.
Reading decode(std::FILE* file, const std::string&, const Header& header, int halvings, std::size_t) {
    std::vector<std::uint8_t> data = contentOf(file);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data.data(), data.size(), &config.input) != VP8_STATUS_OK) {
        return {};
    }
    // The file may have been replaced since its header was read.
    if (config.input.width != header.width || config.input.height != header.height) return {};
    if (config.input.has_animation) return decodeFirstFrame(data, header, halvings);
    return decodeStill(std::move(data), config, header, halvings);
}

}  // namespace

const Decoder webpDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
