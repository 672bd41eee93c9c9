/*
 * Builds complete image files as byte strings, in JPEG, PNG, GIF, BMP and WebP. Many of them show
 * one motif, red and green over blue and white, whose colours come from one helper or are repeated
 * as palettes in the same order. Some files go through libjpeg, libpng, libwebp or SDL, and others
 * are spelled out field by field with the two byte-order helpers. A second group of functions
 * takes a finished file and patches it at fixed offsets or at a marker it searches for, mending
 * the check sums that cover the change where the format has them. No state is kept between calls,
 * so they can be made in any order.
 */
#include "tests/pictures/Pictures.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace pictures {
namespace {

// Sides of the pictures whose caller gives none. Both are even, so the four quarters are equal, 16
// x 8 pixels each.
constexpr int quartersWidth = 32, quartersHeight = 16;

/// Inks as programs write them, inverted: 255 is none.
std::array<std::uint8_t, 4> invertedInks(engine::Color color) {
    // Black is what the strongest channel lacks, and the other inks are scaled to what remains.
    // Red (255, 0, 0) has black 0 and inks 0, 255, 255, so it is stored as 255, 0, 0, 255.
    const int black = 255 - std::max({color.r, color.g, color.b});
    // Pure black would divide by zero, since 255 - black is then 0; it gets no coloured ink at
    // all.
    const auto ink = [&](int channel) { return black == 255 ? 0 : (255 - channel - black) * 255 / (255 - black); };
    return {std::uint8_t(255 - ink(color.r)), std::uint8_t(255 - ink(color.g)), std::uint8_t(255 - ink(color.b)),
            std::uint8_t(255 - black)};
}

// Gives the colour of one pixel of the motif. The other writers have to agree with it: palette
// index 0 is red, 1 green, 2 blue and 3 white, which is 2 for the bottom half plus 1 for the
// right.
engine::Color quarter(int x, int y, int width, int height) {
    constexpr engine::Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // With an odd side the middle column or row belongs to the right or bottom: of width 5,
    // columns 0 and 1 are left and 2 to 4 right. A picture of one pixel is white.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    return bottom ? (right ? white : blue) : (right ? green : red);
}

// The lowest bytes of the value, highest first: 6 in two bytes is 00 06. What does not fit in the
// given bytes is dropped without notice, and bytes may be at most 4, the width of the value.
std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char(value >> (8 * i));
    return out;
}

// The same bytes in the opposite order, for BMP and WebP: 40 in four bytes is 28 00 00 00. A
// negative int passed here wraps to its two's complement, which quartersBmp relies on for its
// height.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
    return out;
}

/// A TIFF structure of one directory of one entry: the orientation, a number of two bytes.
Bytes exifOf(int orientation, std::size_t padding = 0) {
    // The length is given by hand because the literal holds zero bytes, at the first of which a
    // string made from the pointer alone would end. Two of the six zeros fill the entry's value
    // field to four bytes and four say that no directory follows, so the result has 26 bytes plus
    // the padding.
    return Bytes("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18) + bigEndian(orientation, 2) +
           Bytes(6 + padding, '\0');
}

/// What a file written to a temporary file holds.
Bytes contentOf(std::FILE* file) {
    // The size is the current position, so the file must still stand at the end of what was
    // written. Closing it here also removes it, as it came from tmpfile; the caller must not use
    // the pointer again.
    Bytes content(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    content.resize(std::fread(content.data(), 1, content.size(), file));
    std::fclose(file);
    return content;
}

/// A JPEG encoder that writes into memory, of a picture of these sides.
class JpegInMemory {
public:
    JpegInMemory(int width, int height) {
        // The error handler has to be in place before the encoder is created, as creating it can
        // already fail. The standard one prints a message and ends the program on a fatal error,
        // so callers get no failure to check.
        encoder.err = jpeg_std_error(&errors_);
        jpeg_create_compress(&encoder);
        // The encoder keeps the addresses of these two members and allocates the buffer itself,
        // growing it as needed.
        jpeg_mem_dest(&encoder, &buffer_, &size_);
        encoder.image_width = width;
        encoder.image_height = height;
    }
    // A copy would share the encoder's inner pointers, which lead to the members of the first
    // object, and both destructors would free the same memory.
    JpegInMemory(const JpegInMemory&) = delete;
    JpegInMemory& operator=(const JpegInMemory&) = delete;
    ~JpegInMemory() {
        jpeg_destroy_compress(&encoder);
        // Destroying the encoder leaves the output buffer alone, so it is freed apart, with free
        // because libjpeg got it from malloc.
        std::free(buffer_);
    }

    /// Once every row is written.
    Bytes finish() {
        // The buffer's address and size are dependable only after this call, which writes out the
        // last data and the end marker. The bytes are then copied, so the result outlives this
        // object.
        jpeg_finish_compress(&encoder);
        return {reinterpret_cast<const char*>(buffer_), size_};
    }

    // Open to callers, who set the colour space and options between construction and the first
    // row.
    jpeg_compress_struct encoder{};

private:
    jpeg_error_mgr errors_{};
    unsigned char* buffer_ = nullptr;
    unsigned long size_ = 0;
};

}  // namespace

Bytes jpeg(Jpeg kind, int orientation) {
    return jpeg(kind, quartersWidth, quartersHeight, orientation);
}

Bytes jpeg(Jpeg kind, int width, int height, int orientation) {
    JpegInMemory out(width, height);
    jpeg_compress_struct& encoder = out.encoder;
    const bool inks = kind == Jpeg::inks || kind == Jpeg::inksAsLumaAndChroma;
    const bool grey = kind == Jpeg::grey || kind == Jpeg::progressiveGrey;
    // The components and colour space of the input come first, because jpeg_set_defaults derives
    // the file's own colour space, sampling and tables from them.
    encoder.input_components = grey ? 1 : inks ? 4 : 3;
    encoder.in_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    // Comes after the defaults, which would store CMYK input as CMYK. The rows are still handed
    // over as inks, and the library converts them.
    if (kind == Jpeg::inksAsLumaAndChroma) jpeg_set_colorspace(&encoder, JCS_YCCK);
    if (kind == Jpeg::progressiveInFullColour) {
        // By default colour is stored at half the width and height of luma. With every sampling
        // factor at 1, all components have the full size.
        for (int component = 1; component < encoder.num_components; ++component) {
            encoder.comp_info[component].h_samp_factor = encoder.comp_info[component].v_samp_factor = 1;
        }
        encoder.comp_info[0].h_samp_factor = encoder.comp_info[0].v_samp_factor = 1;
    }
    if (kind == Jpeg::progressive || kind == Jpeg::progressiveInFullColour || kind == Jpeg::progressiveGrey ||
        kind == Jpeg::progressiveArithmetic) {
        // The script of scans is made from the components and colour space as they are now, so
        // this has to follow every change to them.
        jpeg_simple_progression(&encoder);
    }
    if (kind == Jpeg::arithmetic || kind == Jpeg::progressiveArithmetic) encoder.arith_code = TRUE;
    // A restart marker after every coded unit. At 32 x 16 with the default sampling a unit covers
    // 16 x 16 pixels, so there are two units and one marker between them.
    if (kind == Jpeg::restarts) encoder.restart_interval = 1;
    jpeg_start_compress(&encoder, TRUE);
    if (orientation != 1) {
        // One directory of one entry: the orientation, a number of two bytes.
        const Bytes exif = Bytes("Exif\0\0", 6) + exifOf(orientation);
        // Markers of one's own are allowed only between the start of compression and the first
        // row. Orientation 1 is the normal one, and its file carries no EXIF at all.
        jpeg_write_marker(&encoder, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()), exif.size());
    }
    std::vector<std::uint8_t> row;
    for (int y = 0; y < height; ++y) {
        // The rows of a half are alike.
        if (y == 0 || y == height / 2) {
            // With a height of 1 both conditions name row 0, and the single row is of the bottom
            // half.
            row.clear();
            for (int x = 0; x < width; ++x) {
                const engine::Color color = quarter(x, y, width, height);
                if (grey) {
                    // The usual luma weights, which add up to 1000: red gives 76, green 149, blue
                    // 29 and white 255, so the quarters stay apart in grey too.
                    row.push_back(static_cast<std::uint8_t>((color.r * 299 + color.g * 587 + color.b * 114) / 1000));
                } else if (inks) {
                    const auto stored = invertedInks(color);
                    row.insert(row.end(), stored.begin(), stored.end());
                } else {
                    row.insert(row.end(), {color.r, color.g, color.b});
                }
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&encoder, &rows, 1);
    }
    return out.finish();
}

Bytes jpegOfScans(int extraScans, const Bytes& file) {
    // The last scan, from its marker to the end of the picture, refines what the others gave: read again, it adds
    // nothing, which the decoder only warns of.
    const std::size_t last = file.rfind("\xff\xda");
    const std::size_t end = file.size() - 2;
    const Bytes scan = file.substr(last, end - last);
    Bytes out = file.substr(0, end);
    for (int i = 0; i < extraScans; ++i) out += scan;
    return out + "\xff\xd9";
}

Bytes cutInFirstScan(const Bytes& jpeg, std::size_t dataBytes) {
    const std::size_t scan = jpeg.find("\xff\xda");
    if (scan == Bytes::npos) throw std::logic_error("a JPEG without a scan");
    // The two bytes after the marker are the length of the scan header, which counts itself. With
    // a length of 12 the data begins 14 bytes after the start of the marker.
    std::size_t at = scan + 2 + (std::size_t(std::uint8_t(jpeg[scan + 2])) << 8 | std::uint8_t(jpeg[scan + 3]));
    // A zero after 0xff belongs to the byte before it.
    for (std::size_t kept = 0; kept < dataBytes && at < jpeg.size(); ++kept) at += jpeg[at] == '\xff' ? 2 : 1;
    // The end marker makes the file formally complete, though its first scan is short and later
    // scans are gone.
    return jpeg.substr(0, at) + "\xff\xd9";
}

Bytes withSides(Bytes jpeg, int width, int height) {
    // The frame headers of the kinds made above: baseline and progressive, each with Huffman or
    // arithmetic coding.
    for (const char* frame : {"\xff\xc0", "\xff\xc2", "\xff\xc9", "\xff\xca"}) {
        if (const std::size_t at = jpeg.find(frame); at != Bytes::npos) {
            // Marker, length and sample precision take five bytes, and height stands before width.
            // The coded data stays as it was, so the header then claims sides that the data does
            // not fill.
            jpeg.replace(at + 5, 4, bigEndian(height, 2) + bigEndian(width, 2));
            return jpeg;
        }
    }
    throw std::logic_error("a JPEG without a frame header");
}

Bytes jpegWithApp1(const Bytes& data) {
    const Bytes file = jpeg(Jpeg::baseline);
    // After the start of the picture; the length counts itself.
    return file.substr(0, 2) + "\xff\xe1" + bigEndian(data.size() + 2, 2) + data + file.substr(2);
}

Bytes withPngChunk(const Bytes& png, const char* type, const Bytes& data) {
    // The check sum of a chunk covers its type and data but not its length, hence this joined
    // string. The type must be four letters.
    const Bytes typed = type + data;
    const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    // The signature, then the header chunk of 13 bytes of data.
    constexpr std::size_t afterHeader = 8 + 8 + 13 + 4;
    return png.substr(0, afterHeader) + bigEndian(data.size(), 4) + typed + bigEndian(crc, 4) + png.substr(afterHeader);
}

Bytes png(const Png& picture, int width, int rows) {
    // libpng writes to a file here, so the picture goes through a temporary one that contentOf
    // reads back and closes.
    std::FILE* memory = std::tmpfile();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, memory);
    png_set_IHDR(png, info, width, rows, picture.depth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const engine::Color color : picture.palette) palette.push_back({color.r, color.g, color.b});
    // Everything that belongs before the pixels is set before png_write_info, which puts the
    // chunks into the order the format demands.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!picture.transparency.empty()) {
        std::vector<png_byte> alphas;
        png_color_16 key{};
        // Transparency means one alpha per palette entry for palette pictures, but otherwise a
        // single colour to be taken as clear: one number for grey, three for RGB.
        if (picture.colorType == PNG_COLOR_TYPE_PALETTE) {
            for (const int alpha : picture.transparency) alphas.push_back(static_cast<png_byte>(alpha));
        } else if (picture.colorType == PNG_COLOR_TYPE_GRAY) {
            key.gray = static_cast<png_uint_16>(picture.transparency[0]);
        } else {
            key.red = static_cast<png_uint_16>(picture.transparency[0]);
            key.green = static_cast<png_uint_16>(picture.transparency[1]);
            key.blue = static_cast<png_uint_16>(picture.transparency[2]);
        }
        png_set_tRNS(png, info, alphas.empty() ? nullptr : alphas.data(), static_cast<int>(alphas.size()), &key);
    }
    png_write_info(png, info);

    // Samples below a byte are packed from its high bits, and those of 16 bits come high byte first.
    // The samples given, again and again to the end of the row.
    const int channels = picture.colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : picture.colorType == PNG_COLOR_TYPE_RGBA       ? 4
                         : picture.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                          : 1;
    std::vector<png_byte> row;
    int bits = 0;
    for (std::size_t i = 0; i < std::size_t(channels) * width; ++i) {
        // The samples repeat along the row, so the list must not be empty, or this would be a
        // remainder by zero.
        const int sample = picture.samples[i % picture.samples.size()];
        if (picture.depth == 16) {
            row.insert(row.end(), {png_byte(sample >> 8), png_byte(sample)});
        } else if (picture.depth == 8) {
            row.push_back(static_cast<png_byte>(sample));
        } else {
            if (bits % 8 == 0) row.push_back(0);
            // At a depth of 2 the samples 1, 2, 3, 0 land at shifts 6, 4, 2 and 0 and make 0x6c.
            // Nothing is masked, so a sample too large for the depth would spill into its
            // neighbour.
            row.back() |= static_cast<png_byte>(sample << (8 - picture.depth - bits % 8));
            bits += picture.depth;
        }
    }
    // Every row is the same, so all pointers lead to one buffer. png_write_image makes the
    // interlacing passes by itself, unlike png_write_row further down.
    std::vector<png_bytep> pointers(rows, row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return contentOf(memory);
}

Bytes quartersPng(int width, int height, bool interlaced, int orientation) {
    std::FILE* memory = std::tmpfile();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, memory);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, width, height, 2, PNG_COLOR_TYPE_PALETTE,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4]{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    png_set_PLTE(png, info, palette, 4);
    Bytes exif = exifOf(orientation);
    // Must precede png_write_info to be written with the header. An upright picture gets no such
    // chunk.
    if (orientation != 1)
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(exif.size()), reinterpret_cast<png_bytep>(exif.data()));
    png_write_info(png, info);
    // Four pixels of two bits to a byte: the left half of the top row red, then green; of the bottom blue, then white.
    std::vector<png_byte> top((width + 3) / 4), bottom(top.size());
    for (int x = 0; x < width; ++x) {
        const int right = x >= width / 2 ? 1 : 0, shift = 6 - 2 * (x % 4);
        top[x / 4] |= static_cast<png_byte>(right << shift);
        bottom[x / 4] |= static_cast<png_byte>((2 + right) << shift);
    }
    // Seven passes for an interlaced picture, one otherwise. In each pass libpng wants every row
    // of the picture again and picks the pixels of that pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) png_write_row(png, y < height / 2 ? top.data() : bottom.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return contentOf(memory);
}

Bytes withPngSides(Bytes png, int width, int height) {
    // After the signature of 8 bytes come the length at 8, the type at 12, width and height at 16
    // and 20, and the check sum at 29. Only the claim is changed, not the pixel data.
    png.replace(16, 8, bigEndian(width, 4) + bigEndian(height, 4));
    // Type and header data, 4 + 13 bytes, are what the check sum covers. Without a new one a
    // reader would reject the chunk before looking at its sides.
    const Bytes typed = png.substr(12, 17);
    png.replace(29, 4, bigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()), 4));
    return png;
}

Bytes opaquePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::FILE* memory = std::tmpfile();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, memory);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(3) * width);
    for (int y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            // Three of every four bytes are taken, so alpha is dropped without blending. The input
            // must hold 4 * width * height bytes.
            std::copy_n(&rgba[4 * (std::size_t(y) * width + x)], 3, &row[3 * x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return contentOf(memory);
}

Bytes withWrongStreamCheckSum(Bytes png) {
    // The stream ends in the last data chunk, in the four bytes before that chunk's own check sum.
    const std::size_t type = png.rfind("IDAT");
    std::uint32_t length = 0;
    // The chunk's length stands in the four bytes before its type, highest first.
    for (std::size_t at = type - 4; at < type; ++at) length = length << 8 | static_cast<std::uint8_t>(png[at]);
    const std::size_t end = type + 4 + length;
    // Inverting every bit makes each of the four bytes differ for certain, whatever they were. The
    // last data chunk must hold at least these four.
    for (std::size_t at = end - 4; at < end; ++at) png[at] = static_cast<char>(~png[at]);
    const Bytes typed = png.substr(type, end - type);
    // The chunk's own check sum is made to match again, so the chunk is accepted and the mismatch
    // shows only once the stream is unpacked to its end.
    png.replace(end, 4, bigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()), 4));
    return png;
}

Bytes largePng(int side) {
    const auto chunk = [](const char* type, const Bytes& data) {
        const Bytes typed = type + data;
        return bigEndian(data.size(), 4) + typed +
               bigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()), 4);
    };
    z_stream stream{};
    deflateInit(&stream, 1);
    // A zero for the filter type, then four zero bytes a pixel: clear black. One row is fed again
    // and again, so the raw picture is never held whole; at a side of 10000 that would be about
    // 400 MB, against a row of 40001 bytes.
    const Bytes row(std::size_t(1) + 4 * side, '\0');
    Bytes packed;
    std::vector<Bytef> out(1 << 16);
    // One round more than there are rows: the last gives no input and only tells deflate to
    // finish.
    for (int y = 0; y <= side; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = y < side ? static_cast<uInt>(row.size()) : 0;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, y < side ? Z_NO_FLUSH : Z_FINISH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const Bytes header = bigEndian(side, 4) + bigEndian(side, 4) + Bytes("\x08\x06\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

Bytes gif() {
    // Two frames of 2 x 1 pixels: red and blue, then blue and red. Each is coded in codes of three bits: clear, the
    // two colours, end.
    const Bytes frame = Bytes("\x2c\0\0\0\0\x02\0\x01\0\0\x02\x02", 12);
    return Bytes("GIF89a\x02\0\x01\0\x80\0\0\xff\0\0\0\0\xff", 19) + frame + Bytes("\x44\x0a\0", 3) + frame +
           Bytes("\x0c\x0a\0", 3) + ";";
}

Bytes bmp() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::uint8_t colours[6]{255, 0, 0, 0, 0, 255};
    // One row of two pixels at three bytes each. With a second row the padding that SDL may put
    // after each row would matter, and one copy would no longer do.
    std::memcpy(pixels, colours, sizeof colours);
    std::vector<char> buffer(1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open, so that its position can still be asked for; that position is
    // the size of the file.
    SDL_SaveBMP_RW(surface, out, 0);
    const auto size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return {buffer.data(), static_cast<std::size_t>(size)};
}

Bytes jpegOfTwoComponents() {
    JpegInMemory out(quartersWidth, quartersHeight);
    jpeg_compress_struct& encoder = out.encoder;
    encoder.input_components = 2;
    // With an unknown colour space the library stores the components as they come, without
    // conversion, and takes their number from input_components. Both must be set before the
    // defaults.
    encoder.in_color_space = JCS_UNKNOWN;
    jpeg_set_defaults(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    const std::vector<std::uint8_t> row(std::size_t(2) * quartersWidth, 0x80);
    for (int y = 0; y < quartersHeight; ++y) {
        // libjpeg takes rows by a pointer to non-const but only reads them.
        auto* rows = const_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&encoder, &rows, 1);
    }
    return out.finish();
}

Bytes webp() {
    // Red, and white at half its strength.
    const std::uint8_t pixels[8]{255, 0, 0, 255, 255, 255, 255, 128};
    std::uint8_t* output = nullptr;
    // The 8 is the length of a row in bytes, two pixels of four. The library allocates the output,
    // which is therefore given back with WebPFree after the copy.
    const std::size_t size = WebPEncodeLosslessRGBA(pixels, 2, 1, 8, &output);
    Bytes file(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return file;
}

Bytes quartersGif(const Gif& picture) {
    const auto twoBytes = [](int value) { return Bytes{char(value), char(value >> 8)}; };
    // Sides of 0 for the screen mean those of the picture itself.
    const int screenWidth = picture.screenWidth ? picture.screenWidth : picture.width;
    const int screenHeight = picture.screenHeight ? picture.screenHeight : picture.height;
    // A table of four colours, and the fourth is clear.
    Bytes out = "GIF89a" + twoBytes(screenWidth) + twoBytes(screenHeight) + Bytes("\x81\0\0", 3) +
                Bytes("\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 12) + Bytes("\x21\xf9\x04\x01\0\0\x04\0", 8) + "\x2c" +
                twoBytes(picture.left) + twoBytes(picture.top) + twoBytes(picture.width) + twoBytes(picture.height) +
                char(picture.interlaced ? 0x40 : 0) + char(2);
    // Codes of two bits to a colour, packed from the low bits, in blocks of at most 255 bytes.
    Bytes block;
    std::uint32_t buffer = 0;
    int held = 0;
    // Appends a code above the bits still held and moves full bytes to the block. Fewer than 8
    // bits are left after each call, so with codes of at most 12 bits the buffer never needs more
    // than 19. A block of 255 bytes goes out at once behind its length byte.
    const auto put = [&](unsigned code, int bits) {
        buffer |= code << held;
        for (held += bits; held >= 8; held -= 8, buffer >>= 8) {
            block += char(buffer);
            if (block.size() == 255) out += char(255) + std::exchange(block, {});
        }
    };
    // Codes 0 to 3 are the colours themselves, these two follow, and strings of several pixels are
    // numbered from 6.
    constexpr unsigned clear = 4, end = 5;
    // For a code and the colour after it, the code of the string they make, at 4 * code + colour.
    // Zero means none yet, which is unambiguous because code 0 is a single pixel and never a
    // longer string.
    std::vector<std::uint16_t> longer(4096 * 4);
    unsigned free = clear + 2;
    int bits = 3;
    put(clear, bits);
    // The code of the string read but not yet written; -1 before the first pixel.
    int prefix = -1;
    std::vector<int> rows;
    // Interlaced rows come in four passes: of 8 rows, in the order 0, 4, 2, 6, 1, 3, 5, 7. The
    // colour below is taken from the real row number, so the picture is the same either way.
    for (const auto& [first, step] : picture.interlaced
                                         ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                                         : std::vector<std::pair<int, int>>{{0, 1}}) {
        for (int y = first; y < picture.height; y += step) rows.push_back(y);
    }
    for (const int y : rows) {
        for (int x = 0; x < picture.width; ++x) {
            const bool right = x >= picture.width / 2, bottom = y >= picture.height / 2;
            const unsigned index = (bottom ? 2 : 0) + (right ? 1 : 0);
            if (prefix < 0) {
                prefix = static_cast<int>(index);
            } else if (const unsigned known = longer[4 * prefix + index]) {
                prefix = static_cast<int>(known);
            } else {
                // Four red pixels show the scheme: the second writes 0 and names the pair 6, the
                // third only lengthens the string to 6, and the fourth writes 6 and names the
                // triple 7.
                put(static_cast<unsigned>(prefix), bits);
                if (free < 4096) {
                    longer[4 * prefix + index] = static_cast<std::uint16_t>(free++);
                    // Codes of 3 bits reach 7. Once 8 has been handed out it may be the next code
                    // written, so the width grows to 4 then. A reader widens at the same code, and
                    // a shift of one would garble all that follows.
                    if (free > (1u << bits) && bits < 12) ++bits;
                } else {
                    // All 4096 codes are taken. The clear code still goes out in the old width,
                    // and then both sides start again with codes from 6 in 3 bits.
                    put(clear, bits);
                    std::fill(longer.begin(), longer.end(), 0);
                    free = clear + 2;
                    bits = 3;
                }
                prefix = static_cast<int>(index);
            }
        }
    }
    // The last string is still pending after the loop. This supposes at least one pixel, since the
    // prefix would otherwise be -1.
    put(static_cast<unsigned>(prefix), bits);
    put(end, bits);
    // Zeros fill the last byte, or its bits would stay in the buffer.
    if (held > 0) put(0, 8 - held);
    if (!block.empty()) out += char(block.size()) + block;
    // An empty block ends the picture's data, and the semicolon ends the file.
    return out + '\0' + ";";
}

Bytes compressedBmp(int width, int height) {
    // Runs of one pixel each, then the end of the row and of the picture.
    const Bytes runs("\x01\x00\x01\x01\x00\x00\x00\x01", 8);
    const Bytes info = littleEndian(40, 4) + littleEndian(width, 4) + littleEndian(height, 4) + littleEndian(1, 2) +
                       littleEndian(8, 2) + littleEndian(1, 4) + littleEndian(runs.size(), 4) + Bytes(8, '\0') +
                       littleEndian(2, 4) + Bytes(4, '\0');
    const Bytes palette("\0\0\xff\0\xff\0\0\0", 8);
    // The file header has 14 bytes, the info 40 and the two palette entries 8, so the pixel data
    // begins at 62.
    const std::uint32_t rowsAt = 14 + info.size() + palette.size();
    return "BM" + littleEndian(rowsAt + runs.size(), 4) + Bytes(4, '\0') + littleEndian(rowsAt, 4) + info + palette +
           runs;
}

Bytes quartersBmp(int width, int height, int bits, bool fromTop) {
    // With 32 bits the longer header is used, as it has room for the colour masks and one for
    // alpha.
    const int infoBytes = bits == 32 ? 108 : 40;
    const Bytes palette = bits <= 8 ? Bytes("\0\0\xff\0\0\xff\0\0\xff\0\0\0\xff\xff\xff\0", 16) : "";
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    const std::size_t rowBytes = (std::size_t(width) * bits + 31) / 32 * 4;
    const std::uint32_t rowsAt = 14 + infoBytes + palette.size();
    // A negative height says that the rows are stored from the top down.
    Bytes info = littleEndian(infoBytes, 4) + littleEndian(width, 4) + littleEndian(fromTop ? -height : height, 4) +
                 littleEndian(1, 2) + littleEndian(bits, 2) + littleEndian(bits == 32 ? 3 : 0, 4) +
                 littleEndian(rowBytes * height, 4) + Bytes(8, '\0') + littleEndian(bits <= 8 ? 4 : 0, 4) +
                 Bytes(4, '\0');
    if (bits == 32) {
        // The 40 bytes so far and the four masks make 56; zeros fill the header up to its stated
        // size, or the pixel data would not begin where the file header says.
        info += littleEndian(0xff0000, 4) + littleEndian(0xff00, 4) + littleEndian(0xff, 4) +
                littleEndian(0xff000000, 4) + Bytes(infoBytes - 56, '\0');
    }
    Bytes out =
        "BM" + littleEndian(rowsAt + rowBytes * height, 4) + Bytes(4, '\0') + littleEndian(rowsAt, 4) + info + palette;
    const auto rowOf = [&](bool bottom) {
        Bytes row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const int index = (bottom ? 2 : 0) + (right ? 1 : 0);
            // On a picture of 2 x 2 the two flags are themselves the coordinates, so this names
            // the colour of the half without a real row number.
            const engine::Color color = quarter(right, bottom, 2, 2);
            if (bits <= 8) {
                // Leftmost pixels take the high bits: at 4 bits, pixel 0 is shifted by 4 and pixel
                // 1 by 0. The index needs two bits, so bits must be 2, 4 or 8 here.
                row[x * bits / 8] = char(row[x * bits / 8] | index << (8 - bits - x * bits % 8));
            } else if (bits == 16) {
                row.replace(2 * x, 2, littleEndian((color.r >> 3) << 10 | (color.g >> 3) << 5 | color.b >> 3, 2));
            } else if (bits == 24) {
                row.replace(3 * x, 3, {char(color.b), char(color.g), char(color.r)});
            } else {
                // Stored as blue, green, red, alpha, with the white quarter at half strength.
                row.replace(4 * x, 4, {char(color.b), char(color.g), char(color.r), char(index == 3 ? 128 : 255)});
            }
        }
        return row;
    };
    const Bytes top = rowOf(false), bottom = rowOf(true);
    // Stored from the bottom up, the first rows of the file are those of the bottom half: at
    // height 16, rows 0 to 7 are blue and white and 8 to 15 red and green.
    for (int i = 0; i < height; ++i) out += (i < height / 2) == fromTop ? top : bottom;
    return out;
}

Bytes quartersBmpWithAlpha16(int width, int height, bool anyAlpha) {
    constexpr int infoBytes = 108;
    const std::size_t rowBytes = (std::size_t(width) * 16 + 31) / 32 * 4;
    constexpr std::uint32_t rowsAt = 14 + infoBytes;
    const Bytes info = littleEndian(infoBytes, 4) + littleEndian(width, 4) + littleEndian(height, 4) +
                       littleEndian(1, 2) + littleEndian(16, 2) + littleEndian(3, 4) +
                       littleEndian(rowBytes * height, 4) + Bytes(16, '\0') + littleEndian(0x7c00, 4) +
                       littleEndian(0x03e0, 4) + littleEndian(0x001f, 4) + littleEndian(0x8000, 4) +
                       Bytes(infoBytes - 56, '\0');
    Bytes out = "BM" + littleEndian(rowsAt + rowBytes * height, 4) + Bytes(4, '\0') + littleEndian(rowsAt, 4) + info;
    // Stored from the bottom row up.
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const engine::Color color = quarter(x, y, width, height);
            const bool white = color.r == 255 && color.g == 255 && color.b == 255;
            // The header declares the alpha bit in either case. With anyAlpha the white quarter
            // alone lacks it, so red is 0xfc00 and white 0x7fff; without it no pixel has the bit
            // set.
            const unsigned alpha = anyAlpha && !white ? 0x8000 : 0;
            row.replace(2 * x, 2, littleEndian(alpha | (color.r >> 3) << 10 | (color.g >> 3) << 5 | color.b >> 3, 2));
        }
        out += row;
    }
    return out;
}

Bytes quartersWebpWithExif(const Bytes& exif) {
    const Bytes simple = quartersWebp(quartersWidth, quartersHeight);
    // The first 12 bytes of the simple file, its RIFF header, are left out so that its picture
    // chunk can be put between the others. Sides are stored less one, in three bytes.
    const Bytes chunks = "VP8X" + littleEndian(10, 4) + Bytes("\x08\0\0\0", 4) + littleEndian(quartersWidth - 1, 3) +
                         littleEndian(quartersHeight - 1, 3) + simple.substr(12) + "EXIF" +
                         littleEndian(exif.size(), 4) + exif + Bytes(exif.size() % 2, '\0');
    // The size counts everything after itself: the four letters and the chunks.
    return "RIFF" + littleEndian(4 + chunks.size(), 4) + "WEBP" + chunks;
}

namespace {

/// RGB pixels as a WebP of the simple kind.
Bytes simpleWebp(const std::vector<std::uint8_t>& pixels, int width, int height, bool lossless) {
    WebPConfig config;
    WebPConfigInit(&config);
    // The quickest method. For a lossless picture quality means effort rather than loss, so 0
    // still keeps the pixels.
    config.method = 0;
    config.lossless = lossless;
    config.quality = lossless ? 0 : 75;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.width = width;
    picture.height = height;
    // Held as colours, not as luma and chroma, a lossless picture keeps them exactly.
    picture.use_argb = lossless;
    // Allocates the planes and fills them in the form chosen by use_argb, which must therefore be
    // set before.
    WebPPictureImportRGB(&picture, pixels.data(), 3 * width);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    // Copied before the writer's memory is released in the next step; freeing the picture leaves
    // that memory alone.
    const Bytes simple(reinterpret_cast<const char*>(writer.mem), writer.size);
    WebPMemoryWriterClear(&writer);
    return simple;
}

std::vector<std::uint8_t> quartersRgb(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(3) * width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color color = quarter(x, y, width, height);
            std::uint8_t* pixel = &pixels[3 * (std::size_t(y) * width + x)];
            pixel[0] = color.r, pixel[1] = color.g, pixel[2] = color.b;
        }
    }
    return pixels;
}

/// A frame of an animation, at (left, top), which are even, of the chunks of a simple WebP.
Bytes animationFrame(int left, int top, int width, int height, const Bytes& simple) {
    // Offsets are stored halved, which is why they must be even: 6 is written as 3. The sides are
    // stored less one, and the frame lasts 100 milliseconds.
    const Bytes frame = littleEndian(left / 2, 3) + littleEndian(top / 2, 3) + littleEndian(width - 1, 3) +
                        littleEndian(height - 1, 3) + littleEndian(100, 3) + Bytes(1, '\0') + simple.substr(12);
    return "ANMF" + littleEndian(frame.size(), 4) + frame + Bytes(frame.size() % 2, '\0');
}

}  // namespace

Bytes animatedWebp(const AnimatedWebp& picture) {
    const int canvasWidth = picture.canvasWidth ? picture.canvasWidth : picture.width;
    const int canvasHeight = picture.canvasHeight ? picture.canvasHeight : picture.height;
    const Bytes first =
        simpleWebp(quartersRgb(picture.width, picture.height), picture.width, picture.height, picture.lossless);
    // The second frame is black and covers the whole canvas, so a reader that shows it in place of
    // the first is easy to tell.
    const Bytes black = simpleWebp(std::vector<std::uint8_t>(std::size_t(3) * canvasWidth * canvasHeight), canvasWidth,
                                   canvasHeight, picture.lossless);
    // Of an animation with alpha, on a clear background, shown for ever.
    const Bytes chunks = "VP8X" + littleEndian(10, 4) + Bytes("\x12\0\0\0", 4) + littleEndian(canvasWidth - 1, 3) +
                         littleEndian(canvasHeight - 1, 3) + "ANIM" + littleEndian(6, 4) + Bytes(6, '\0') +
                         animationFrame(picture.left, picture.top, picture.width, picture.height, first) +
                         animationFrame(0, 0, canvasWidth, canvasHeight, black);
    return "RIFF" + littleEndian(4 + chunks.size(), 4) + "WEBP" + chunks;
}

Bytes quartersWebp(int width, int height, int orientation, bool lossless, std::size_t exifPadding) {
    const Bytes simple = simpleWebp(quartersRgb(width, height), width, height, lossless);
    // The upright picture stays of the simple kind, and exifPadding has no effect on it.
    if (orientation == 1) return simple;

    // The extended kind: its header chunk says that an EXIF chunk follows the picture's.
    const Bytes exif = exifOf(orientation, exifPadding);
    const Bytes chunks = "VP8X" + littleEndian(10, 4) + Bytes("\x08\0\0\0", 4) + littleEndian(width - 1, 3) +
                         littleEndian(height - 1, 3) + simple.substr(12) + "EXIF" + littleEndian(exif.size(), 4) + exif;
    return "RIFF" + littleEndian(4 + chunks.size(), 4) + "WEBP" + chunks;
}

Bytes withWebpSides(Bytes webp, int width, int height) {
    // Lossless and extended files have another chunk at this place and keep their sides elsewhere.
    if (webp.compare(12, 4, "VP8 ") != 0) throw std::logic_error("not a simple lossy WebP");
    // The data of the chunk begins at 20, and a frame tag and a start code of three bytes each
    // precede the sides. The top two bits of each side are a scale, so sides go up to 16383.
    webp.replace(26, 4, {char(width), char(width >> 8), char(height), char(height >> 8)});
    return webp;
}

}  // namespace pictures
