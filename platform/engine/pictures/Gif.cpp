#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"
#include "platform/engine/pictures/Sampler.h"

namespace engine::pictures {
namespace {

/// The library reads through this from the file, which stays ours.
int readBytes(GifFileType* gif, GifByteType* bytes, int count) {
    return static_cast<int>(
        std::fread(bytes, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(gif->UserData)));
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

/// Throws `std::bad_alloc` where the library failed for want of memory, which says nothing of the file. (Its opening
/// tells one for the screen's table of colours, a few hundred bytes, as a broken screen.)
void failIfOutOfMemory(int error) {
    if (error == D_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
}

/// The first frame's description, after the extensions before it, of which the control of its graphics may name a clear
/// colour; false for a file that ends or breaks first.
bool readToFrame(GifFileType* gif, int& clearIndex) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        // Its first byte is its length.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1)) clearIndex = block[4];
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

/// Reads the first frame of a GIF into premultiplied RGBA of the size of its screen, halved so many times, reduced
/// row by row as the library unpacks them; what lies outside the frame is clear. A want of memory throws
/// `std::bad_alloc`, so that it is not taken for a broken file.
Reading decode(std::FILE* file, const std::string&, const Header& header, int halvings, std::size_t) {
    int error = D_GIF_SUCCEEDED;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(file, readBytes, &error));
    if (!gif) failIfOutOfMemory(error);
    if (!gif || gif->SWidth != header.width || gif->SHeight != header.height) return {};
    int clearIndex = -1;
    if (!readToFrame(gif.get(), clearIndex)) {
        failIfOutOfMemory(gif->Error);
        return {};
    }
    const unsigned width = gif->SWidth, height = gif->SHeight;
    const GifImageDesc& frame = gif->Image;
    const unsigned left = frame.Left, top = frame.Top, frameWidth = frame.Width, frameHeight = frame.Height;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    // The part of the frame that lies on the screen.
    const unsigned right = std::min(left + frameWidth, width), bottom = std::min(top + frameHeight, height);
    const unsigned shownTop = std::min(top, height);

    // Rows above the frame, the frame's own (in four passes if it is interlaced), and those below it.
    std::vector<std::pair<int, int>> framePasses{{0, 1}};
    if (frame.Interlace) framePasses = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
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
    std::vector<GifPixelType> indices(std::max(frameWidth, 1u));
    for (int framePass = 0; framePass < int(framePasses.size()); ++framePass) {
        const auto& [first, step] = framePasses[framePass];
        const int pass = 1 + framePass;
        const std::int64_t rows = Pass::along(0, frameHeight, first, step);
        for (std::int64_t rowOfPass = 0; rowOfPass < rows; ++rowOfPass) {
            if (DGifGetLine(gif.get(), indices.data(), int(frameWidth)) == GIF_ERROR) {
                failIfOutOfMemory(gif->Error);
                return {};
            }
            std::fill(row.begin(), row.end(), 0);
            for (unsigned x = left; x < right; ++x) {
                const int index = indices[x - left];
                std::uint8_t* pixel = &row[std::size_t(4) * x];
                if (index == clearIndex) continue;
                // An index past the table is black.
                if (colours && index < colours->ColorCount) {
                    const GifColorType& colour = colours->Colors[index];
                    pixel[0] = colour.Red, pixel[1] = colour.Green, pixel[2] = colour.Blue;
                }
                pixel[3] = 255;
            }
            if (rowOfPass < passes[pass].rows(height)) reducer.add(pass, rowOfPass, row.data());
        }
    }
    addClearRows(int(passes.size()) - 1);
    if (!reducer.complete()) return {};
    return reducer.take();
}

bool sniffs(const unsigned char* start, std::size_t size) {
    return size >= 10 && (std::memcmp(start, "GIF87a", 6) == 0 || std::memcmp(start, "GIF89a", 6) == 0);
}

bool readHeader(std::FILE*, const unsigned char* start, std::size_t, Header& header) {
    // Unpacked a row at a time.
    header.width = static_cast<int>(littleEndian(&start[6], 2));
    header.height = static_cast<int>(littleEndian(&start[8], 2));
    return true;
}

}  // namespace

const Decoder gifDecoder{sniffs, readHeader, decode};

}  // namespace engine::pictures
