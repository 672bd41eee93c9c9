#include <png.h>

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

bool sniffs(const unsigned char* start, std::size_t size) {
    return size >= 24 && std::memcmp(start, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(&start[12], "IHDR", 4) == 0;
}

bool readHeader(std::FILE* file, const unsigned char* start, std::size_t, Header& header) {
    // Sides past a signed int are past every limit too.
    const auto side = [](std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX)); };
    header.width = side(bigEndian(&start[16]));
    header.height = side(bigEndian(&start[20]));
    header.orientation = pngOrientation(file);
    return true;
}

/// The state of one PNG decoding, out of reach of the jump back from an error.
struct PngDecoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    /// Whether the library asked for memory that it did not get, after which it gives up as it does on a broken file.
    bool outOfMemory = false;
    std::vector<std::uint8_t> row;
    std::vector<Pass> passes;
    std::optional<BlockReducer> reducer;

    PngDecoding() {
        png = png_create_read_struct_2(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
            [](png_structp, png_const_charp) {}, this, allocate, release);
        if (png) info = png_create_info_struct(png);
    }

    // Its memory comes from the C++ allocator, as the rest of a decoding's does, and a request that fails is noted.
    static png_voidp allocate(png_structp png, png_alloc_size_t size) {
        void* memory = ::operator new(size, std::nothrow);
        if (!memory) static_cast<PngDecoding*>(png_get_mem_ptr(png))->outOfMemory = true;
        return memory;
    }
    static void release(png_structp, png_voidp memory) { ::operator delete(memory); }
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
/// by row as it is read; an interlaced one pass by pass, each row added where its pixels lie in the picture. A want of
/// memory throws `std::bad_alloc`, as it does from the decoding's own allocations, so that it is not taken for a broken
/// file.
Reading decode(std::FILE* file, const std::string&, const Header& header, int halvings, std::size_t) {
    const auto decoding = std::make_unique<PngDecoding>();
    png_structp png = decoding->png;
    png_infop info = decoding->info;
    if (!png || !info) {
        if (decoding->outOfMemory) throw std::bad_alloc();
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        if (decoding->outOfMemory) throw std::bad_alloc();
        return {};
    }
    png_set_user_limits(png, textures::largestSide, textures::largestSide);
    png_set_chunk_malloc_max(png, 8 << 20);
    png_init_io(png, file);
    // Each chunk's own check sum already guards the compressed pixels; the stream's, over every inflated byte, would
    // cost a tenth of the decoding of a large picture.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The file may have been replaced since its header was read.
    if (int(width) != header.width || int(height) != header.height) return {};
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // Every pixel of a picture without alpha or a key colour stays as it is when premultiplied.
    const bool opaque = !(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR) && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // The key colour is compared before grey becomes colour, and becomes a clear pixel.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    // An opaque picture that comes in one pass is read as three samples a pixel: the alpha that the library would
    // add to every pixel is whole, and the reducer adds it to each block.
    const bool threeSamples = opaque && !interlaced;
    if (!threeSamples) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t(threeSamples ? 3 : 4) * width;
    if (png_get_rowbytes(png, info) != rowBytes) return {};

    const int times = possibleHalvings(header.width, header.height, halvings);
    const std::vector<Pass>& passes = decoding->passes = interlaced ? adam7() : std::vector{Pass{}};
    decoding->reducer.emplace(header.width, header.height, times, passes);
    decoding->row.resize(rowBytes);
    for (int pass = 0; pass < int(passes.size()); ++pass) {
        // The library leaves out a pass without a pixel.
        const std::int64_t columns = passes[pass].columns(header.width);
        const std::int64_t rows = columns > 0 ? passes[pass].rows(header.height) : 0;
        for (std::int64_t row = 0; row < rows; ++row) {
            png_read_row(png, decoding->row.data(), nullptr);
            if (threeSamples) {
                decoding->reducer->addOpaque(row, decoding->row.data());
                continue;
            }
            if (!opaque) premultiply(decoding->row.data(), columns);
            decoding->reducer->add(pass, row, decoding->row.data());
        }
    }
    if (!decoding->reducer->complete()) return {};
    return decoding->reducer->take();
}

}  // namespace

const Decoder pngDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
