#include "platform/engine/Texture.h"

#include <SDL_image.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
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

enum class Format { none, png, jpeg, webp, gif, bmp, other };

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

/// Where the pixels of one pass of an interlaced picture lie: every `stepX`-th of every `stepY`-th row, from the
/// pixel (`x`, `y`), above row `endY`. A picture that is not interlaced is one pass of every pixel.
struct Pass {
    int x = 0;
    int y = 0;
    int stepX = 1;
    int stepY = 1;
    std::int64_t endY = INT32_MAX;

    /// How many of its pixels lie in [from, from + length) along a side that starts at `first` in steps of `step`.
    static std::int64_t along(std::int64_t from, std::int64_t length, int first, int step) {
        const std::int64_t begin = std::max<std::int64_t>(from - first, 0), end = from + length - first;
        return end <= 0 ? 0 : (end - 1) / step - (begin + step - 1) / step + 1;
    }
    std::int64_t columns(int width) const { return along(0, width, x, stepX); }
    /// Of the rows [from, from + length).
    std::int64_t rowsIn(std::int64_t from, std::int64_t length) const {
        const std::int64_t end = std::min(from + length, endY);
        return end <= from ? 0 : along(from, end - from, y, stepY);
    }
    std::int64_t rows(int height) const { return rowsIn(0, height); }
};

/// Means premultiplied pixels, as they come, in blocks of 2^times each way, so that a large picture is reduced while it
/// is decoded and never held whole. The pixels of a pass come in rows from the top (or, within a block, in any order);
/// a block holds the mean of those of the passes so far, so that nothing but the reduced picture and one row of sums
/// is held, whatever the order of the passes.
class BlockReducer {
public:
    /// As many as a picture of any kind has: seven, or a GIF's four between the rows above and below its frame.
    static constexpr int mostPasses = 8;

    BlockReducer(int width, int height, int times, std::vector<Pass> passes = {Pass{}})
        : times_(times),
          image_{width >> times, height >> times, {}},
          passes_(std::move(passes)),
          sums_(std::size_t(4) * (width >> times)) {
        // Its rows are taken as the data reaches them, so that a header that promises more than the data holds costs
        // no more than the data.
        image_.pixels.reserve(std::size_t(4) * image_.width * image_.height);
        const std::int64_t block = std::int64_t(1) << times;
        for (const Pass& pass : passes_) {
            rowsToCome_ += pass.columns(width) > 0 ? pass.rows(height) : 0;
            std::vector<std::uint32_t>& columns = columnsInBlock_.emplace_back(image_.width);
            for (int column = 0; column < image_.width; ++column) {
                columns[column] = static_cast<std::uint32_t>(Pass::along(column * block, block, pass.x, pass.stepX));
            }
        }
    }

    /// Row `row` of the pass, counted within the pass, of as many pixels as the pass has in a row.
    void add(int pass, std::int64_t row, const std::uint8_t* pixels) {
        --rowsToCome_;
        const Pass& at = passes_[pass];
        const std::int64_t y = at.y + row * at.stepY;
        const std::int64_t band = y >> times_;
        if (band >= image_.height) return;
        if (pass != pass_ || band != band_) {
            flush();
            pass_ = pass;
            band_ = band;
        }
        const std::int64_t within = std::int64_t(image_.width) << times_;
        for (std::int64_t x = at.x; x < within; x += at.stepX, pixels += 4) {
            std::uint64_t* sum = &sums_[4 * std::size_t(x >> times_)];
            for (int channel = 0; channel < 4; ++channel) sum[channel] += pixels[channel];
        }
    }

    /// Whether every row of every pass came.
    bool complete() {
        flush();
        return rowsToCome_ == 0;
    }
    Image take() {
        image_.pixels.resize(std::size_t(4) * image_.width * image_.height);
        return std::move(image_);
    }

private:
    /// Adds the sums of the band to the means of its blocks, weighed by how many pixels each holds so far.
    void flush() {
        if (band_ < 0) return;
        const std::int64_t block = std::int64_t(1) << times_;
        const Pass& pass = passes_[pass_];
        const std::int64_t rowsHere = pass.rowsIn(band_ * block, block);
        std::array<std::int64_t, mostPasses> rowsBefore{};
        for (int earlier = 0; earlier < pass_; ++earlier) {
            rowsBefore[earlier] = passes_[earlier].rowsIn(band_ * block, block);
        }
        const std::size_t rowBytes = std::size_t(4) * image_.width;
        image_.pixels.resize(std::max(image_.pixels.size(), rowBytes * (band_ + 1)));
        std::uint8_t* out = &image_.pixels[rowBytes * band_];
        for (int column = 0; column < image_.width; ++column, out += 4) {
            const std::int64_t here = rowsHere * columnsInBlock_[pass_][column];
            std::int64_t before = 0;
            for (int earlier = 0; earlier < pass_; ++earlier) {
                before += rowsBefore[earlier] * columnsInBlock_[earlier][column];
            }
            std::uint64_t* sum = &sums_[4 * std::size_t(column)];
            if (here > 0) {
                const std::int64_t all = before + here;
                for (int channel = 0; channel < 4; ++channel) {
                    out[channel] =
                        static_cast<std::uint8_t>((out[channel] * before + std::int64_t(sum[channel]) + all / 2) / all);
                }
            }
            std::fill(sum, sum + 4, 0);
        }
        band_ = -1;
    }

    int times_;
    Image image_;
    std::vector<Pass> passes_;
    /// For each pass, how many of its pixels lie in a row of each block.
    std::vector<std::vector<std::uint32_t>> columnsInBlock_;
    std::vector<std::uint64_t> sums_;
    std::int64_t rowsToCome_ = 0;
    int pass_ = 0;
    std::int64_t band_ = -1;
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
    std::optional<BlockReducer> reducer;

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
            errors.reducer->add(0, decoder.output_scanline - 1, row.data());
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
    std::vector<Pass> passes;
    std::optional<BlockReducer> reducer;

    PngDecoding() {
        png = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
            [](png_structp, png_const_charp) {});
        if (png) info = png_create_info_struct(png);
    }
    ~PngDecoding() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

/// The seven passes of an interlaced PNG, each of which is a small picture of its own.
std::vector<Pass> adam7() {
    std::vector<Pass> passes;
    for (int pass = 0; pass < 7; ++pass) {
        passes.push_back({PNG_PASS_START_COL(pass), PNG_PASS_START_ROW(pass), 1 << PNG_PASS_COL_SHIFT(pass),
                          1 << PNG_PASS_ROW_SHIFT(pass)});
    }
    return passes;
}

/// Reads a PNG of any colour type, depth and transparency into premultiplied RGBA, halved so many times, reduced row
/// by row as it is read; an interlaced one pass by pass, each row added where its pixels lie in the picture.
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
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(4) * width) return {};

    const int times = possibleHalvings(header.width, header.height, halvings);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    const std::vector<Pass>& passes = decoding->passes = interlaced ? adam7() : std::vector{Pass{}};
    decoding->reducer.emplace(header.width, header.height, times, passes);
    decoding->row.resize(std::size_t(4) * width);
    for (int pass = 0; pass < int(passes.size()); ++pass) {
        // The library leaves out a pass without a pixel.
        const std::int64_t columns = passes[pass].columns(header.width);
        const std::int64_t rows = columns > 0 ? passes[pass].rows(header.height) : 0;
        for (std::int64_t row = 0; row < rows; ++row) {
            png_read_row(png, decoding->row.data(), nullptr);
            premultiply(decoding->row.data(), columns);
            decoding->reducer->add(pass, row, decoding->row.data());
        }
    }
    if (!decoding->reducer->complete()) return {};
    return decoding->reducer->take();
}

/// The whole of a file, as far as it can be read.
std::vector<std::uint8_t> contentOf(std::FILE* file) {
    std::vector<std::uint8_t> content;
    if (std::fseek(file, 0, SEEK_END) != 0) return content;
    const long size = std::ftell(file);
    std::rewind(file);
    if (size <= 0) return content;
    content.resize(static_cast<std::size_t>(size));
    content.resize(std::fread(content.data(), 1, content.size(), file));
    return content;
}

/// Reads a WebP, lossy or lossless, into premultiplied RGBA, scaled down by its own decoder as it decodes it: a lossy
/// one is never held at full size.
std::optional<Image> decodeWebp(std::FILE* file, const Header& header, int halvings) {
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
    WebPFreeDecBuffer(&config.output);
    return image;
}

/// Reads a byte at a time, and tells whether the file held as many as were asked for.
struct ByteReader {
    std::FILE* file;
    bool ended = false;

    unsigned byte() {
        const int read = std::getc(file);
        ended = ended || read == EOF;
        return read == EOF ? 0 : static_cast<unsigned>(read);
    }
    unsigned twoBytes() { return byte() | byte() << 8; }
    void skip(unsigned count) {
        for (unsigned i = 0; i < count && !ended; ++i) byte();
    }
    /// Past a run of blocks of data, each after its length, up to the empty one.
    void skipBlocks() {
        while (const unsigned length = byte()) skip(length);
    }
};

/// The codes of a GIF's picture, unpacked from their blocks into the indices of its colours.
class GifCodes {
public:
    GifCodes(ByteReader& in, int leastBits)
        : in_(in), clear_(1u << leastBits), leastBits_(leastBits), prefix_(4096), suffix_(4096), string_(4097) {
        restart();
        for (unsigned code = 0; code < clear_; ++code) suffix_[code] = static_cast<std::uint8_t>(code);
    }

    /// Gives each index to `out` until the data ends or `out` wants no more; false for data that is broken or ends
    /// early.
    template <typename Out>
    bool read(Out&& out) {
        for (;;) {
            const std::optional<unsigned> code = next();
            if (!code || *code == clear_ + 1) return false;
            if (*code == clear_) {
                restart();
                continue;
            }
            if (*code > free_ || (previous_ < 0 && *code >= clear_)) return false;
            // A code not yet known is the string before it and that string's first index.
            unsigned walk = *code == free_ ? unsigned(previous_) : *code;
            std::size_t length = 0;
            for (; walk >= clear_; walk = prefix_[walk]) string_[length++] = suffix_[walk];
            string_[length++] = static_cast<std::uint8_t>(walk);
            const std::uint8_t first = string_[length - 1];
            if (*code == free_) {
                std::memmove(&string_[1], &string_[0], length++);
                string_[0] = first;
            }
            if (previous_ >= 0 && free_ < 4096) {
                prefix_[free_] = static_cast<std::uint16_t>(previous_);
                suffix_[free_] = first;
                if (++free_ == 1u << bits_ && bits_ < 12) ++bits_;
            }
            previous_ = static_cast<int>(*code);
            for (std::size_t i = length; i-- > 0;) {
                if (!out(string_[i])) return true;
            }
        }
    }

private:
    void restart() {
        bits_ = leastBits_ + 1;
        free_ = clear_ + 2;
        previous_ = -1;
    }

    std::optional<unsigned> next() {
        while (held_ < bits_) {
            if (left_ == 0 && (left_ = in_.byte()) == 0) return {};
            if (in_.ended) return {};
            buffer_ |= in_.byte() << held_;
            held_ += 8;
            --left_;
        }
        const unsigned code = buffer_ & ((1u << bits_) - 1);
        buffer_ >>= bits_;
        held_ -= bits_;
        return code;
    }

    ByteReader& in_;
    const unsigned clear_;
    const int leastBits_;
    std::vector<std::uint16_t> prefix_;
    std::vector<std::uint8_t> suffix_;
    /// One string, from its last index to its first.
    std::vector<std::uint8_t> string_;
    int bits_ = 0;
    unsigned free_ = 0;
    int previous_ = -1;
    unsigned buffer_ = 0;
    int held_ = 0;
    unsigned left_ = 0;
};

/// Reads the first frame of a GIF into premultiplied RGBA of the size of its screen, halved so many times, reduced
/// row by row as its codes are unpacked; what lies outside the frame is clear.
std::optional<Image> decodeGif(std::FILE* file, const Header& header, int halvings) {
    ByteReader in{file};
    in.skip(6);
    const unsigned width = in.twoBytes(), height = in.twoBytes();
    if (int(width) != header.width || int(height) != header.height) return {};
    const auto readColours = [&](unsigned flags) {
        std::vector<std::uint8_t> colours;
        if (flags & 0x80) {
            colours.resize(std::size_t(3) << ((flags & 7) + 1));
            for (std::uint8_t& value : colours) value = static_cast<std::uint8_t>(in.byte());
        }
        return colours;
    };
    const unsigned screenFlags = in.byte();
    in.skip(2);
    std::vector<std::uint8_t> colours = readColours(screenFlags);
    int clearIndex = -1;
    for (unsigned kind = in.byte(); kind != 0x2c; kind = in.byte()) {
        if (in.ended || kind != 0x21) return {};
        const unsigned label = in.byte();
        if (label == 0xf9 && in.byte() == 4) {
            const unsigned flags = in.byte();
            in.skip(2);
            const unsigned index = in.byte();
            if (flags & 1) clearIndex = static_cast<int>(index);
        }
        in.skipBlocks();
    }
    const unsigned left = in.twoBytes(), top = in.twoBytes(), frameWidth = in.twoBytes(), frameHeight = in.twoBytes();
    const unsigned frameFlags = in.byte();
    if (frameFlags & 0x80) colours = readColours(frameFlags);
    const int leastBits = static_cast<int>(in.byte());
    if (in.ended || leastBits < 1 || leastBits > 8) return {};
    // The part of the frame that lies on the screen.
    const unsigned right = std::min(left + frameWidth, width), bottom = std::min(top + frameHeight, height);
    const unsigned shownTop = std::min(top, height);

    // Rows above the frame, the frame's own (in four passes if it is interlaced), and those below it.
    std::vector<std::pair<int, int>> framePasses{{0, 1}};
    if (frameFlags & 0x40) framePasses = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    std::vector<Pass> passes{{0, 0, 1, 1, shownTop}};
    for (const auto& [first, step] : framePasses) passes.push_back({0, int(top) + first, 1, step, bottom});
    passes.push_back({0, int(bottom), 1, 1, height});
    BlockReducer reducer(header.width, header.height, possibleHalvings(header.width, header.height, halvings), passes);
    std::vector<std::uint8_t> row(std::size_t(4) * width);
    const auto addClearRows = [&](int pass) {
        std::fill(row.begin(), row.end(), 0);
        for (std::int64_t y = 0; y < passes[pass].rows(height); ++y) reducer.add(pass, y, row.data());
    };
    addClearRows(0);
    // The frame's rows come pass by pass, those below the screen too, which are left out.
    std::size_t framePass = 0;
    std::int64_t rowOfPass = 0;
    const auto nextPass = [&] {
        while (framePass < framePasses.size() &&
               rowOfPass >= Pass::along(0, frameHeight, framePasses[framePass].first, framePasses[framePass].second)) {
            ++framePass, rowOfPass = 0;
        }
    };
    nextPass();
    unsigned x = left;
    std::fill(row.begin(), row.end(), 0);
    std::uint64_t toCome = std::uint64_t(frameWidth) * frameHeight;
    GifCodes codes(in, leastBits);
    const bool whole = toCome == 0 || codes.read([&](std::uint8_t index) {
        if (x < right) {
            const std::size_t at = std::size_t(3) * index;
            std::uint8_t* pixel = &row[std::size_t(4) * x];
            if (int(index) == clearIndex) {
                std::fill(pixel, pixel + 4, 0);
            } else {
                // An index past the table is black.
                for (int channel = 0; channel < 3; ++channel) {
                    pixel[channel] = at + 2 < colours.size() ? colours[at + channel] : 0;
                }
                pixel[3] = 255;
            }
        }
        if (++x == left + frameWidth) {
            x = left;
            const int pass = 1 + int(framePass);
            if (rowOfPass < passes[pass].rows(height)) reducer.add(pass, rowOfPass, row.data());
            ++rowOfPass;
            nextPass();
            std::fill(row.begin(), row.end(), 0);
        }
        return --toCome > 0;
    });
    if (!whole) return {};
    addClearRows(int(passes.size()) - 1);
    if (!reducer.complete()) return {};
    return reducer.take();
}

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
std::optional<Image> decodeBmp(std::FILE* file, const Header& header, int halvings) {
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
    for (int y = 0; y < layout->height && !anyAlpha; ++y) {
        if (!readRow(y)) return {};
        for (int x = 0; x < layout->width && !anyAlpha; ++x)
            anyAlpha = (littleEndian(&stored[4 * x], 4) & masks[3]) != 0;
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
std::optional<Image> decodeOther(const std::string& path, const Header& header, int halvings) {
    const std::lock_guard lock(imageLibrary());
    const Surface decoded = owned(IMG_Load(path.c_str()));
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

/// The orientation in the EXIF block of a file's chunk of that type, given as it stands (a TIFF structure), or after
/// "Exif\0\0" as some programs write it; 1 for none.
int exifChunkOrientation(std::FILE* file, std::uint32_t length) {
    // A camera's EXIF block fits in 64 KB, and the orientation lies in its first directory: of a longer one, only as
    // much is read.
    const std::uint32_t read = std::min<std::uint32_t>(length, 0xffff);
    std::vector<unsigned char> exif{'E', 'x', 'i', 'f', 0, 0};
    exif.resize(6 + read);
    if (std::fread(&exif[6], 1, read, file) != read) return 1;
    const bool prefixed = read >= 6 && std::memcmp(&exif[6], "Exif\0\0", 6) == 0;
    return exifOrientation(&exif[prefixed ? 6 : 0], exif.size() - (prefixed ? 6 : 0));
}

/// The orientation of a PNG from its eXIf chunk, which comes before the pixels; the chunks are skipped over, not read.
int pngOrientation(std::FILE* file) {
    if (std::fseek(file, 33, SEEK_SET) != 0) return 1;
    std::array<unsigned char, 8> chunk{};
    while (std::fread(chunk.data(), 1, chunk.size(), file) == chunk.size()) {
        const std::uint32_t length = bigEndian(chunk.data());
        if (std::memcmp(&chunk[4], "eXIf", 4) == 0) return exifChunkOrientation(file, length);
        if (std::memcmp(&chunk[4], "IDAT", 4) == 0 || length > INT32_MAX) return 1;
        // Past the data and its check sum.
        if (std::fseek(file, long(length) + 4, SEEK_CUR) != 0) return 1;
    }
    return 1;
}

/// The sizes and orientation of a WebP, and what its decoder holds beside what it gives: the file, every pixel of
/// a lossless picture (whose references reach back anywhere in it), and the plane of its alpha, if it has one (a
/// plane coded as a lossless picture of its own is held like one too). Its chunks are skipped over, not read.
void readWebp(std::FILE* file, const std::array<unsigned char, 32>& start, Header& header) {
    header.format = Format::webp;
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
        header.orientation = pngOrientation(file.get());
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
        // Unpacked a row at a time.
        return {Format::gif, static_cast<int>(littleEndian(&start[6], 2)),
                static_cast<int>(littleEndian(&start[8], 2))};
    }
    if (read >= 26 && start[0] == 'B' && start[1] == 'M') {
        // Read a row at a time, unless it is compressed.
        if (const std::optional<BmpLayout> layout = readBmpLayout(file.get())) {
            return {Format::bmp, layout->width, layout->height};
        }
        const auto height = static_cast<std::int32_t>(littleEndian(&start[22], 4));
        header = {Format::other, static_cast<std::int32_t>(littleEndian(&start[18], 4)),
                  height == INT32_MIN ? 0 : std::abs(height)};
        // A file whose rows are stored as they stand and that cannot hold them lies.
        const std::uint32_t compression = littleEndian(&start[30], 2);
        if (compression == 0 || compression == 3 || compression == 6) {
            header.decodeBytes = SIZE_MAX;
            return header;
        }
    } else if (read >= 30 && std::memcmp(start.data(), "RIFF", 4) == 0 && std::memcmp(&start[8], "WEBP", 4) == 0) {
        readWebp(file.get(), start, header);
        return header;
    } else {
        return {};
    }
    // Held whole by the image library, at a byte to a pixel: it unpacks a compressed BMP into its palette. A row is
    // converted at a time, and reduced beside it.
    const std::size_t width = std::max(header.width, 0);
    header.decodeBytes = width * std::max(header.height, 0) + 64 * width;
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
    } else if (header.format == Format::webp) {
        image = decodeWebp(file.get(), header, halvings);
    } else if (header.format == Format::gif) {
        image = decodeGif(file.get(), header, halvings);
    } else if (header.format == Format::bmp) {
        image = decodeBmp(file.get(), header, halvings);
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
    static bool everDrawn(const Texture& texture) { return texture.lastUse_ > 0; }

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

int textures::decodesAwaited() {
    const Budget& all = budget();
    const auto early = std::ranges::count_if(cache().byPath, [&](const auto& entry) {
        const TexturePtr& texture = entry.second;
        return texture.use_count() == 1 && all.waiting.contains(texture.get()) && !Budget::everDrawn(*texture);
    });
    return decodesUnderWay() - static_cast<int>(early);
}

void textures::finishDecodes() {
    pool().waitForAll();
    takeInDecoded();
}

}  // namespace engine
