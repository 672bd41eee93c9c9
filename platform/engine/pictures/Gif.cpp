#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"
#include "platform/engine/pictures/Sampler.h"

namespace engine::pictures {
namespace {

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
std::optional<Image> decode(std::FILE* file, const std::string&, const Header& header, int halvings, std::size_t) {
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
