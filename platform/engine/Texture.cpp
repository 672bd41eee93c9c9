#include "platform/engine/Texture.h"

#include <SDL_image.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

/// Past this many decoded bytes the pictures drawn least recently let go of their pixels.
constexpr std::size_t decodedBudget = 96 << 20;
/// Pictures of the app's own up to this many pixels are decoded whole when they are loaded, so that a file that does
/// not decode gives no texture and the holders of an evicted one keep what it showed; larger ones wait to be drawn.
constexpr std::int64_t smallPicture = 1024 * 1024;
/// The decoder of JPEG can itself decode at a half, a quarter or an eighth of the size.
constexpr int mostJpegHalvings = 3;
/// How finely a download is decoded to judge it: a row's avatar or a photo wall's thumbnail.
constexpr int checkedSide = 256;
/// Decodings run side by side on so many threads.
constexpr int decodingThreads = 2;
/// What the JPEG decoder takes beside the coefficients that it keeps: its rows, of a picture at most 8192 wide, and
/// its tables.
constexpr std::size_t jpegWorkingBytes = 4 << 20;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

Surface owned(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

File open(const std::string& path) {
    return {std::fopen(path.c_str(), "rb"), std::fclose};
}

/// The image library keeps globals of its own, which it writes as it loads: one thread at a time uses it.
std::mutex& imageLibrary() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

enum class Format { none, png, jpeg, other };

struct Header {
    Format format = Format::none;
    /// As stored in the file, before it is turned.
    int width = 0;
    int height = 0;
    /// How the picture is turned to stand upright, as a camera writes it: 1 upright; 5 to 8 swap the sides.
    int orientation = 1;
    /// What decoding it takes of memory of its own, beside what it gives.
    std::size_t decodeBytes = 0;
    /// Of a JPEG that keeps its coefficients: how many blocks of 8 x 8 its header claims, and whether its data is
    /// coded so that each takes at least one bit.
    std::size_t blocks = 0;
    bool huffman = false;
    /// Whether its data has shown that it can hold what its header claims, so that it may take the larger share.
    bool mayTakeMore = false;

    bool swapsSides() const { return orientation >= 5 && orientation <= 8; }
    int shownWidth() const { return swapsSides() ? height : width; }
    int shownHeight() const { return swapsSides() ? width : height; }
};

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

/// The orientation tag of an EXIF block ("Exif\0\0" and a TIFF structure), 1 when it has none that makes sense.
int exifOrientation(const unsigned char* data, std::size_t size) {
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
    const unsigned char* tiff = data + 6;
    const std::size_t length = size - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    const auto read = [&](std::size_t at, int count) -> std::uint32_t {
        if (at + count > length) return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const unsigned char byte = tiff[at + (little ? count - 1 - i : i)];
            value = value << 8 | byte;
        }
        return value;
    };
    const std::uint32_t directory = read(4, 4);
    const std::uint32_t entries = read(directory, 2);
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        const std::size_t at = std::size_t(directory) + 2 + 12 * entry;
        if (at + 12 > length) break;
        // The tag is one number of two bytes, held at the start of the value's four.
        if (read(at, 2) == 0x0112 && read(at + 2, 2) == 3) {
            const std::uint32_t value = read(at + 8, 2);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

/// The picture as it stands upright, from one as stored.
Image turned(Image image, int orientation) {
    if (orientation <= 1 || orientation > 8) return image;
    const int width = image.width, height = image.height;
    const bool swaps = orientation >= 5;
    Image out{swaps ? height : width, swaps ? width : height, std::vector<std::uint8_t>(image.pixels.size())};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int from = 0, row = 0;
            switch (orientation) {
                case 2: from = width - 1 - x, row = y; break;
                case 3: from = width - 1 - x, row = height - 1 - y; break;
                case 4: from = x, row = height - 1 - y; break;
                case 5: from = y, row = x; break;
                case 6: from = y, row = height - 1 - x; break;
                case 7: from = width - 1 - y, row = height - 1 - x; break;
                default: from = width - 1 - y, row = x; break;
            }
            std::memcpy(&out.pixels[4 * (std::size_t(y) * out.width + x)],
                        &image.pixels[4 * (std::size_t(row) * width + from)], 4);
        }
    }
    return out;
}

void premultiply(std::uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixels += 4) {
        const unsigned alpha = pixels[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixels[channel] = (pixels[channel] * alpha + 127) / 255;
    }
}

/// Halvings as `halved` makes them: a side stops at one pixel.
int possibleHalvings(int width, int height, int halvings) {
    int times = 0;
    while (times < halvings && (width >> times) > 1 && (height >> times) > 1) ++times;
    return times;
}

/// Means rows of premultiplied pixels, as they come, in blocks of 2^times each way, so that a large picture is reduced
/// while it is decoded and never held whole.
class RowReducer {
public:
    RowReducer(int width, int height, int times)
        : block_(1 << times), image_{width >> times, height >> times, {}}, sums_(std::size_t(4) * (width >> times)) {
        image_.pixels.reserve(std::size_t(4) * image_.width * image_.height);
    }

    void add(const std::uint8_t* row) {
        if (rows_++ >= image_.height * block_) return;
        for (int x = 0; x < image_.width * block_; ++x) {
            for (int channel = 0; channel < 4; ++channel) sums_[4 * (x / block_) + channel] += row[4 * x + channel];
        }
        if (rows_ % block_) return;
        const std::uint32_t area = block_ * block_;
        for (std::uint32_t& sum : sums_) {
            image_.pixels.push_back(static_cast<std::uint8_t>((sum + area / 2) / area));
            sum = 0;
        }
    }
    bool complete() const { return image_.pixels.size() == std::size_t(4) * image_.width * image_.height; }
    Image take() { return std::move(image_); }

private:
    int block_;
    int rows_ = 0;
    Image image_;
    std::vector<std::uint32_t> sums_;
};

/// Turns the decoder's errors into a jump back to where it was called, with nothing of ours to unwind in between.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    /// The row being given out, and the scan being read, when the data ended early, if it did.
    std::optional<unsigned> endedAt;
    int endedInScan = 0;
    /// The row being read and what it goes into, out of reach of the jump back.
    std::vector<std::uint8_t> row;
    std::optional<RowReducer> reducer;

    explicit JpegErrors(jpeg_decompress_struct& decoder) {
        decoder.err = jpeg_std_error(&manager);
        manager.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); };
        // A truncated photo still shows what it holds, without a word on the terminal.
        manager.output_message = [](j_common_ptr) {};
        manager.emit_message = [](j_common_ptr info, int level) {
            auto* errors = reinterpret_cast<JpegErrors*>(info->err);
            // The file ended, or its data did where the picture had more to come.
            const int code = errors->manager.msg_code;
            if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) && !errors->endedAt) {
                const auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
                errors->endedAt = decoder->output_scanline;
                errors->endedInScan = decoder->input_scan_number;
            }
        };
    }
};

/// Stops a JPEG of too many scans, each of which costs a pass over the picture however few bytes it takes.
struct ScanLimit {
    jpeg_progress_mgr manager{};

    ScanLimit() {
        manager.progress_monitor = [](j_common_ptr info) {
            if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > textures::mostJpegScans) {
                info->err->msg_code = JERR_NOTIMPL;
                info->err->error_exit(info);
            }
        };
    }
};

/// Rows of inks, each of which takes away from white, as colours.
void inksToColour(std::vector<std::uint8_t>& row, bool inverted) {
    for (std::size_t at = 0; at < row.size(); at += 4) {
        std::uint8_t* pixel = &row[at];
        const unsigned black = inverted ? pixel[3] : 255 - pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned ink = inverted ? pixel[channel] : 255 - pixel[channel];
            pixel[channel] = static_cast<std::uint8_t>((ink * black + 127) / 255);
        }
        pixel[3] = 255;
    }
}

/// Reads the JPEG's size and, with `image`, decodes it halved so many times into it, as stored, taking at most `share`
/// of memory. False for one that the decoder cannot read, that takes too much to decode, or whose data holds no pixel.
bool readJpeg(std::FILE* file, int halvings, Header& header, Image* image, std::size_t share = textures::decodeShare) {
    jpeg_decompress_struct decoder{};
    JpegErrors errors(decoder);
    ScanLimit limit;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.progress = &limit.manager;
    jpeg_stdio_src(&decoder, file);
    jpeg_save_markers(&decoder, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&decoder, TRUE);
    header = {Format::jpeg, static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height)};
    for (jpeg_saved_marker_ptr marker = decoder.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) header.orientation = exifOrientation(marker->data, marker->data_length);
    }
    if (jpeg_has_multiple_scans(&decoder)) {
        // Every coefficient of every block is kept until the last scan.
        for (int component = 0; component < decoder.num_components; ++component) {
            const jpeg_component_info& info = decoder.comp_info[component];
            header.blocks += std::size_t(info.width_in_blocks) * info.height_in_blocks;
        }
        header.decodeBytes = header.blocks * DCTSIZE2 * sizeof(JCOEF) + jpegWorkingBytes;
        header.huffman = !decoder.arith_code;
    }
    if (image) {
        const bool inks = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
        decoder.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
        decoder.scale_num = 1;
        decoder.scale_denom = 1u << std::clamp(halvings, 0, mostJpegHalvings);
        // Beyond what it may hold, the decoder fails at once rather than take more.
        decoder.mem->max_memory_to_use = static_cast<long>(share);
        jpeg_start_decompress(&decoder);
        const int width = static_cast<int>(decoder.output_width), height = static_cast<int>(decoder.output_height);
        // What the decoder's own scaling leaves is reduced row by row, so that the picture is never held finer than
        // it is drawn, and a header that promises more than the data holds costs no more than the data.
        errors.reducer.emplace(width, height, possibleHalvings(width, height, halvings - mostJpegHalvings));
        std::vector<std::uint8_t>& row = errors.row;
        row.resize(std::size_t(4) * width);
        // A picture of one scan gives out its rows as it reads them; one of many has read at least its first scan
        // whole before it gives out any.
        const bool multiScan = jpeg_has_multiple_scans(&decoder);
        // Programs that write inks store them inverted, as their marker says.
        const bool inverted = decoder.saw_Adobe_marker;
        while (decoder.output_scanline < decoder.output_height) {
            JSAMPROW rows = row.data();
            jpeg_read_scanlines(&decoder, &rows, 1);
            if (errors.endedAt == 0u && (!multiScan || errors.endedInScan <= 1)) {
                // Its header promised what its data does not hold.
                jpeg_destroy_decompress(&decoder);
                return false;
            }
            if (inks) inksToColour(row, inverted);
            errors.reducer->add(row.data());
        }
        jpeg_finish_decompress(&decoder);
        *image = errors.reducer->take();
    }
    jpeg_destroy_decompress(&decoder);
    return true;
}

/// The state of one PNG decoding, out of reach of the jump back from an error.
struct PngDecoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> row;
    std::vector<png_bytep> rows;
    std::optional<RowReducer> reducer;
    Image whole;

    PngDecoding() {
        png = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
            [](png_structp, png_const_charp) {});
        if (png) info = png_create_info_struct(png);
    }
    ~PngDecoding() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

/// Reads a PNG of any colour type, depth and transparency into premultiplied RGBA, halved so many times. A picture
/// that is not interlaced is reduced row by row as it is read; an interlaced one is read whole first.
std::optional<Image> decodePng(std::FILE* file, const Header& header, int halvings) {
    const auto decoding = std::make_unique<PngDecoding>();
    png_structp png = decoding->png;
    png_infop info = decoding->info;
    if (!png || !info) return {};
    if (setjmp(png_jmpbuf(png))) return {};
    png_set_user_limits(png, textures::largestSide, textures::largestSide);
    png_set_chunk_malloc_max(png, 8 << 20);
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The file may have been replaced since its header was read.
    if (int(width) != header.width || int(height) != header.height) return {};
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR) && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // The key colour is compared before grey becomes colour, and becomes a clear pixel.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(4) * width) return {};

    const int times = possibleHalvings(header.width, header.height, halvings);
    if (passes > 1) {
        Image& whole = decoding->whole;
        whole = {header.width, header.height, std::vector<std::uint8_t>(std::size_t(4) * width * height)};
        decoding->rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) decoding->rows[y] = &whole.pixels[std::size_t(4) * width * y];
        png_read_image(png, decoding->rows.data());
        premultiply(whole.pixels.data(), std::size_t(width) * height);
        return halved(std::move(whole), times);
    }
    decoding->row.resize(std::size_t(4) * width);
    decoding->reducer.emplace(header.width, header.height, times);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, decoding->row.data(), nullptr);
        premultiply(decoding->row.data(), width);
        decoding->reducer->add(decoding->row.data());
    }
    if (!decoding->reducer->complete()) return {};
    return decoding->reducer->take();
}

/// GIF (its first frame), BMP and WebP, through the image library, whole and then halved.
std::optional<Image> decodeOther(const std::string& path, const Header& header, int halvings) {
    const std::lock_guard lock(imageLibrary());
    const Surface decoded = owned(IMG_Load(path.c_str()));
    if (!decoded || decoded->w != header.width || decoded->h != header.height) return {};
    const Surface rgba = owned(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(4) * rgba->w * rgba->h)};
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[std::size_t(4) * image.width * y],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(4) * image.width);
    }
    premultiply(image.pixels.data(), std::size_t(image.width) * image.height);
    return halved(std::move(image), halvings);
}

/// The sizes of a WebP of any of its three kinds.
void readWebpSize(const std::array<unsigned char, 32>& start, Header& header) {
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

/// Whether the JPEG's data can hold so many blocks. The first scan of each component's coefficients codes each of its
/// blocks in at least one bit, and those scans together hold every component: their bytes bound what the header may
/// claim, so that a few bytes cannot take the memory of a large picture.
bool holdsBlocks(std::FILE* file, std::size_t blocks) {
    // Markers that stand alone, and the one that begins a scan.
    constexpr int temporary = 0x01, startOfScan = 0xda;
    const auto isRestart = [](int marker) { return marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7; };
    std::rewind(file);
    if (std::fgetc(file) != 0xff || std::fgetc(file) != 0xd8) return false;
    std::uint64_t bits = 0;
    int marker = 0;
    const auto next = [&] {
        // Fill bytes may stand before a marker.
        int byte = std::fgetc(file);
        while (byte == 0xff) byte = std::fgetc(file);
        return byte;
    };
    for (;;) {
        if (!marker) {
            // Stray bytes between segments are passed over, as the decoder passes over them.
            for (int byte = 0; byte != 0xff; byte = std::fgetc(file)) {
                if (byte == EOF) return false;
            }
            marker = next();
        }
        if (marker == EOF || marker == JPEG_EOI) break;
        const int current = std::exchange(marker, 0);
        if (current == temporary || isRestart(current)) continue;
        const int high = std::fgetc(file), low = std::fgetc(file);
        if (low == EOF) break;
        const long length = high << 8 | low;
        if (current != startOfScan) {
            if (length < 2 || std::fseek(file, length - 2, SEEK_CUR) != 0) return false;
            continue;
        }
        // The scan's header: its components, then the first and last coefficient and the bit it refines.
        const int components = std::fgetc(file);
        if (components == EOF || length != 6 + 2 * components || std::fseek(file, 2 * components, SEEK_CUR) != 0) {
            return false;
        }
        const int first = std::fgetc(file);
        std::fgetc(file);
        const int refines = std::fgetc(file);
        if (refines == EOF) return false;
        const bool firstOfCoefficients = first == 0 && (refines >> 4) == 0;
        // The coded data runs to the next marker; a zero after 0xff is a data byte's, a restart is within the scan.
        while (!marker) {
            const int byte = std::fgetc(file);
            if (byte == EOF) return bits >= blocks;
            if (byte != 0xff) {
                bits += firstOfCoefficients ? 8 : 0;
                continue;
            }
            const int after = next();
            if (after == 0) {
                bits += firstOfCoefficients ? 8 : 0;
            } else if (!isRestart(after)) {
                marker = after;
            }
        }
        if (bits >= blocks) return true;
    }
    return bits >= blocks;
}

/// What the file holds, told by its content; nothing of the pixels is decoded.
Header readHeader(const std::string& path) {
    const File file = open(path);
    if (!file) return {};
    std::array<unsigned char, 32> start{};
    const std::size_t read = std::fread(start.data(), 1, start.size(), file.get());
    Header header;
    if (read >= 24 && std::memcmp(start.data(), "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(&start[12], "IHDR", 4) == 0) {
        // Sides past a signed int are past every limit too.
        const auto side = [](std::uint32_t value) {
            return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX));
        };
        header = {Format::png, side(bigEndian(&start[16])), side(bigEndian(&start[20]))};
        // An interlaced picture is read whole before it is reduced.
        if (read >= 29 && start[28] != 0) header.decodeBytes = std::size_t(4) * header.width * header.height;
        return header;
    }
    if (read >= 3 && start[0] == 0xff && start[1] == 0xd8 && start[2] == 0xff) {
        std::rewind(file.get());
        if (!readJpeg(file.get(), 0, header, nullptr)) return {};
        header.mayTakeMore = header.decodeBytes > textures::decodeShare && header.huffman &&
                             header.decodeBytes <= textures::largeDecodeShare && holdsBlocks(file.get(), header.blocks);
        return header;
    }
    if (read >= 10 && (std::memcmp(start.data(), "GIF87a", 6) == 0 || std::memcmp(start.data(), "GIF89a", 6) == 0)) {
        header = {Format::other, static_cast<int>(littleEndian(&start[6], 2)),
                  static_cast<int>(littleEndian(&start[8], 2))};
    } else if (read >= 26 && start[0] == 'B' && start[1] == 'M') {
        const auto height = static_cast<std::int32_t>(littleEndian(&start[22], 4));
        header = {Format::other, static_cast<std::int32_t>(littleEndian(&start[18], 4)),
                  height == INT32_MIN ? 0 : std::abs(height)};
    } else if (read >= 30 && std::memcmp(start.data(), "RIFF", 4) == 0 && std::memcmp(&start[8], "WEBP", 4) == 0) {
        header.format = Format::other;
        readWebpSize(start, header);
    } else {
        return {};
    }
    // Read whole, converted, and copied out.
    header.decodeBytes = std::size_t(12) * std::max(header.width, 0) * std::max(header.height, 0);
    return header;
}

bool withinLimits(const Header& header) {
    return header.width > 0 && header.height > 0 && header.width <= textures::largestSide &&
           header.height <= textures::largestSide &&
           std::int64_t(header.width) * header.height <= textures::mostPixels &&
           header.decodeBytes <= (header.mayTakeMore ? textures::largeDecodeShare : textures::decodeShare);
}

/// Decodings run side by side, each within its share. One that needs the larger share waits until it can run alone,
/// and those that come after it wait until it has run, so that neither kind waits for ever.
class DecodingGate {
public:
    void enter(bool alone) {
        std::unique_lock lock(mutex_);
        if (alone) {
            ++aloneWaiting_;
            turn_.wait(lock, [this] { return running_ == 0 && !aloneRunning_; });
            --aloneWaiting_;
            aloneRunning_ = true;
        } else {
            turn_.wait(lock, [this] { return !aloneRunning_ && aloneWaiting_ == 0; });
            ++running_;
        }
    }

    void leave(bool alone) {
        {
            const std::lock_guard lock(mutex_);
            if (alone) {
                aloneRunning_ = false;
            } else {
                --running_;
            }
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    int running_ = 0;
    int aloneWaiting_ = 0;
    bool aloneRunning_ = false;
};

DecodingGate& gate() {
    static auto* gate = new DecodingGate;
    return *gate;
}

/// A decoding's turn, for as long as it runs.
class Turn {
public:
    explicit Turn(bool alone, bool enters) : alone_(alone), enters_(enters) {
        if (enters_) gate().enter(alone_);
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
        if (enters_) gate().leave(alone_);
    }

private:
    bool alone_;
    bool enters_;
};

/// The picture halved so many times, upright; nothing for one that does not decode. One of the pool's waits for its
/// turn, and is skipped when it is no longer `wanted` by then; one of the main thread's waits only when it needs the
/// larger share.
std::optional<Image> decode(const std::string& path, int halvings, const std::atomic<bool>* wanted = nullptr) {
    const Header header = readHeader(path);
    if (!withinLimits(header)) return {};
    const File file = open(path);
    if (!file) return {};
    // One that needs more than the usual share runs alone.
    const bool alone = header.decodeBytes > textures::decodeShare;
    const Turn turn(alone, alone || wanted);
    if (wanted && !*wanted) return {};
    std::optional<Image> image;
    if (header.format == Format::png) {
        image = decodePng(file.get(), header, halvings);
    } else if (header.format == Format::other) {
        image = decodeOther(path, header, halvings);
    } else {
        if (alone) log("Decoding the picture %s of %d x %d pixels alone", path.c_str(), header.width, header.height);
        Image read;
        Header decoded;
        if (!readJpeg(file.get(), halvings, decoded, &read,
                      alone ? textures::largeDecodeShare : textures::decodeShare)) {
            return {};
        }
        if (decoded.width != header.width || decoded.height != header.height) return {};
        image = std::move(read);
    }
    if (!image) return {};
    return turned(std::move(*image), header.orientation);
}

}  // namespace

/// One decoding, which the thread that does it and the texture that wants it share.
struct Decoding {
    std::string path;
    int halvings = 0;
    /// Cleared when nobody wants the pixels any more, so that a decoding not yet begun is skipped.
    std::atomic<bool> wanted{true};
    std::promise<std::optional<Image>> promise;
    std::future<std::optional<Image>> result = promise.get_future();
    /// For a check: runs on the main thread with the outcome.
    std::function<void(bool)> done;

    bool isReady() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

namespace {

/// Takes in, on the main thread, what the decodings that have ended gave.
void takeInDecoded();

/// A few threads that decode, in the order asked for; each outcome is taken in on the main thread.
class DecodingPool {
public:
    void add(std::shared_ptr<Decoding> decoding) {
        {
            const std::lock_guard lock(mutex_);
            // They wait for work for as long as the process runs.
            if (!std::exchange(started_, true)) {
                for (int i = 0; i < decodingThreads; ++i) std::thread([this] { work(); }).detach();
            }
            queue_.push_back(std::move(decoding));
            ++underWay_;
        }
        wake_.notify_one();
    }

    /// Until every decoding added has its outcome.
    void waitForAll() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return underWay_ == 0; });
    }

private:
    void work() {
        // Below the main thread and the drawing, as a phone's loaders of pictures run: on Linux the niceness of a
        // thread is its own.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        pthread_setname_np(pthread_self(), "decoding");
        for (;;) {
            std::shared_ptr<Decoding> decoding;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                decoding = std::move(queue_.front());
                queue_.pop_front();
            }
            decoding->promise.set_value(decoding->wanted ? decode(decoding->path, decoding->halvings, &decoding->wanted)
                                                         : std::nullopt);
            Stage::get().post(takeInDecoded);
            {
                const std::lock_guard lock(mutex_);
                --underWay_;
            }
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Decoding>> queue_;
    bool started_ = false;
    int underWay_ = 0;
};

DecodingPool& pool() {
    static auto* pool = new DecodingPool;
    return *pool;
}

}  // namespace

/// The pictures that hold pixels, and the order in which they were last drawn.
struct Budget {
    std::unordered_set<const Texture*> holding;
    /// Those that wait for a decoding off the main thread.
    std::unordered_set<const Texture*> waiting;
    /// Checks of downloads, whose outcome goes to their callback.
    std::vector<std::shared_ptr<Decoding>> checks;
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

    void takeIn() {
        std::vector<const Texture*> ready;
        for (const Texture* texture : waiting) {
            if (texture->decoding_->isReady()) ready.push_back(texture);
        }
        // Taking one in may let go of another, whose file failed.
        for (const Texture* texture : ready) {
            if (waiting.contains(texture)) texture->takeDecoded();
        }
        // A check's callback may start another.
        std::vector<std::shared_ptr<Decoding>> checked;
        std::erase_if(checks, [&](const std::shared_ptr<Decoding>& check) {
            return check->isReady() && (checked.push_back(check), true);
        });
        for (const auto& check : checked) check->done(check->result.get().has_value());
        if (!ready.empty()) Stage::get().requestDraw();
    }
};

namespace {

Budget& budget() {
    static auto* budget = new Budget;
    return *budget;
}

void takeInDecoded() {
    budget().takeIn();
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

bool isDownloaded(const std::string& path) {
    const std::string& writable = files::writablePath();
    return !writable.empty() && path.starts_with(writable);
}

void logRefusal(const std::string& path, const Header& header) {
    log("Refused the picture %s of %d x %d pixels", path.c_str(), header.width, header.height);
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
    const std::lock_guard lock(imageLibrary());
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

Texture::Texture(std::string path, int width, int height, bool offThread)
    : path_(std::move(path)), width_(width), height_(height), offThread_(offThread) {}

Texture::~Texture() {
    drop();
    if (decoding_) {
        decoding_->wanted = false;
        budget().waiting.erase(this);
    }
}

void Texture::hold(Image image, int halvings) const {
    drop();
    Budget& all = budget();
    image_ = std::move(image);
    halvings_ = halvings;
    decoded_ = true;
    all.holding.insert(this);
    all.bytes += image_.pixels.size();
    all.trim();
}

void Texture::startDecoding(int halvings) const {
    if (decoding_) decoding_->wanted = false;
    decoding_ = std::make_shared<Decoding>();
    decoding_->path = path_;
    decoding_->halvings = std::max(halvings, 0);
    budget().waiting.insert(this);
    pool().add(decoding_);
}

bool Texture::takeDecoded() const {
    if (!decoding_ || !decoding_->isReady()) return false;
    const std::shared_ptr<Decoding> decoding = std::move(decoding_);
    budget().waiting.erase(this);
    std::optional<Image> image = decoding->result.get();
    if (image) {
        hold(std::move(*image), decoding->halvings);
    } else if (offThread_ && decoding->wanted) {
        failed_ = true;
        log("Cannot decode the picture %s", path_.c_str());
        // Stored, it would never be fetched again. The cache may hold the last reference to this texture.
        const std::string path = path_;
        if (isDownloaded(path)) {
            files::remove(path);
            textures::evict(path);
        }
    }
    return true;
}

const Image* Texture::pixels(int halvings, int& heldHalvings) const {
    budget().use(*this);
    halvings = std::max(halvings, 0);
    const bool coarser = !decoded_ || halvings_ > halvings;
    if (offThread_) {
        const bool finerUnderWay = decoding_ && decoding_->halvings <= halvings;
        if (coarser && !failed_ && !finerUnderWay) startDecoding(halvings);
        heldHalvings = halvings_;
        return decoded_ ? &image_ : nullptr;
    }
    if (coarser) {
        // One decoded early is taken as it is, at full size, when it is in; else it is read here rather than wait
        // behind the downloads.
        if (decoding_ && !decoding_->isReady()) {
            decoding_->wanted = false;
            decoding_.reset();
            budget().waiting.erase(this);
        }
        if (!takeDecoded() || !decoded_ || halvings_ > halvings) {
            std::optional<Image> image = decode(path_, halvings);
            hold(image ? std::move(*image) : Image{1, 1, std::vector<std::uint8_t>(4, 0)}, image ? halvings : 0);
        }
    }
    heldHalvings = halvings_;
    return &image_;
}

bool Texture::decodeNow() {
    std::optional<Image> image = decode(path_, 0);
    if (image) hold(std::move(*image), 0);
    return image.has_value();
}

void Texture::decodeEarly() {
    if (!decoded_ && !decoding_) startDecoding(0);
}

const Image& Texture::image() const {
    int held = 0;
    static const Image nothing;
    const Image* image = pixels(0, held);
    return image ? *image : nothing;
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
    if (header.format == Format::none || withinLimits(header)) return false;
    logRefusal(path, header);
    return true;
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
            logRefusal(path, header);
            // Kept, it would be refused at every start again.
            if (isDownloaded(path)) files::remove(path);
            return nullptr;
        }
        const bool downloaded = isDownloaded(path);
        auto texture = std::make_shared<Texture>(path, header.shownWidth(), header.shownHeight(), downloaded);
        const bool small = std::int64_t(header.width) * header.height <= smallPicture;
        if (!downloaded && small && !texture->decodeNow()) return nullptr;
        // A large picture of the app's own is a screen's background, which the screen shows at about its size.
        if (!downloaded && !small) texture->decodeEarly();
        entry = byPath.try_emplace(path, std::move(texture)).first;
    }
    pathOfName[file] = path;
    return entry->second;
}

void textures::checkDecodes(const std::string& path, std::function<void(bool decodes)> done) {
    const Header header = readHeader(path);
    auto check = std::make_shared<Decoding>();
    check->path = path;
    const int side = std::max(header.width, header.height);
    while (check->halvings < 16 && (side >> check->halvings) > checkedSide) ++check->halvings;
    check->done = std::move(done);
    budget().checks.push_back(check);
    pool().add(std::move(check));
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

int textures::decodesUnderWay() {
    // Until what they gave is taken in, which follows on the main thread.
    return static_cast<int>(budget().waiting.size() + budget().checks.size());
}

void textures::finishDecodes() {
    pool().waitForAll();
    takeInDecoded();
}

}  // namespace engine
