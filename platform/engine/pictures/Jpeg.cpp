// The decoder's headers need these first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Format.h"
#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"
#include "platform/engine/pictures/Sampler.h"

namespace engine::pictures {
namespace {

/// The decoder of JPEG can itself decode at a half, a quarter or an eighth of the size.
constexpr int mostJpegHalvings = 3;
/// What the JPEG decoder takes beside the coefficients that it keeps: its rows, of a picture at most 8192 wide, and
/// its tables.
constexpr std::size_t jpegWorkingBytes = 4 << 20;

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

/// Lets go of what the decoder holds however its reading ends, an allocation of ours that throws too; one that was
/// never created holds nothing.
struct JpegRelease {
    jpeg_decompress_struct& decoder;

    explicit JpegRelease(jpeg_decompress_struct& decoder) : decoder(decoder) {}
    JpegRelease(const JpegRelease&) = delete;
    JpegRelease& operator=(const JpegRelease&) = delete;
    ~JpegRelease() { jpeg_destroy_decompress(&decoder); }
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
/// of memory. False for one that the decoder cannot read, that takes too much to decode, or whose data holds no pixel,
/// and `unsupported` set for one whose colours the decoder cannot turn into ours (of two components, or five); a want
/// of memory throws `std::bad_alloc`, so that it is not taken for a broken file.
bool readJpeg(std::FILE* file, int halvings, Header& header, Image* image, std::size_t share,
              bool* unsupported = nullptr) {
    jpeg_decompress_struct decoder{};
    JpegErrors errors(decoder);
    ScanLimit limit;
    const JpegRelease release(decoder);
    if (setjmp(errors.back)) {
        // An allocation of the decoder's that failed says nothing of the file. (One past `share` asks for a backing
        // store, which there is none of, and fails so.)
        if (errors.manager.msg_code == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
        if (unsupported) *unsupported = errors.manager.msg_code == JERR_CONVERSION_NOTIMPL;
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.progress = &limit.manager;
    jpeg_stdio_src(&decoder, file);
    jpeg_save_markers(&decoder, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&decoder, TRUE);
    header.width = static_cast<int>(decoder.image_width);
    header.height = static_cast<int>(decoder.image_height);
    for (jpeg_saved_marker_ptr marker = decoder.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) header.orientation = exifOrientation(marker->data, marker->data_length);
    }
    if (jpeg_has_multiple_scans(&decoder)) {
        // Every coefficient of every block is kept until the last scan.
        for (int component = 0; component < decoder.num_components; ++component) {
            const jpeg_component_info& info = decoder.comp_info[component];
            header.blocks += std::size_t(info.width_in_blocks) * info.height_in_blocks;
        }
        header.decodeBytes = header.blocks * DCTSIZE2 * sizeof(JCOEF) + textures::workingBytes(jpegWorkingBytes);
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
                return false;
            }
            if (inks) inksToColour(row, inverted);
            errors.reducer->add(0, decoder.output_scanline - 1, row.data());
        }
        jpeg_finish_decompress(&decoder);
        // Its last band of blocks is written only once the reducer knows that every row came.
        if (!errors.reducer->complete()) return false;
        *image = errors.reducer->take();
    }
    return true;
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

bool sniffs(const unsigned char* start, std::size_t size) {
    return size >= 3 && start[0] == 0xff && start[1] == 0xd8 && start[2] == 0xff;
}

bool readHeader(std::FILE* file, const unsigned char*, std::size_t, Header& header) {
    std::rewind(file);
    if (!readJpeg(file, 0, header, nullptr, textures::usualShare())) return false;
    header.mayTakeMore = header.decodeBytes > textures::usualShare() && header.huffman &&
                         header.decodeBytes <= textures::largerShare() && holdsBlocks(file, header.blocks);
    return true;
}

Reading decode(std::FILE* file, const std::string& path, const Header& header, int halvings, std::size_t share) {
    if (share > textures::usualShare()) {
        log("Decoding the picture %s of %d x %d pixels alone", path.c_str(), header.width, header.height);
    }
    Image read;
    Header decoded;
    bool unsupported = false;
    if (!readJpeg(file, halvings, decoded, &read, share, &unsupported)) {
        return unsupported ? Reading::ofUnsupportedKind() : Reading{};
    }
    if (decoded.width != header.width || decoded.height != header.height) return {};
    return read;
}

}  // namespace

const Decoder jpegDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
