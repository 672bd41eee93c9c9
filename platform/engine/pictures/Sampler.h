#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/pictures/Image.h"

namespace engine::pictures {

/// Each pixel's colour times its alpha, as pictures are held.
void premultiply(std::uint8_t* pixels, std::size_t count);
/// Halvings as `halved` makes them: a side stops at one pixel.
int possibleHalvings(int width, int height, int halvings);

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
          onePass_(passes_.size() == 1 && passes_[0].x == 0 && passes_[0].y == 0 && passes_[0].stepX == 1 &&
                   passes_[0].stepY == 1 && passes_[0].endY == INT32_MAX),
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
        if (onePass_) return addRow<4>(row, pixels);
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

    /// Row `y` of an opaque picture that comes in one pass, as three samples a pixel: its alpha is whole.
    void addOpaque(std::int64_t y, const std::uint8_t* samples) {
        --rowsToCome_;
        addRow<3>(y, samples);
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
    /// A row of a picture that comes in one pass, of so many samples a pixel: copied into place when nothing is
    /// halved, else summed into its blocks, each of which is whole, so that its mean is a shift.
    template <int channels>
    void addRow(std::int64_t y, const std::uint8_t* pixels) {
        const std::int64_t band = y >> times_;
        if (band >= image_.height) return;
        const std::size_t rowBytes = std::size_t(4) * image_.width;
        if (times_ == 0) {
            image_.pixels.resize(std::max(image_.pixels.size(), rowBytes * (y + 1)));
            std::uint8_t* out = &image_.pixels[rowBytes * y];
            if constexpr (channels == 4) {
                std::memcpy(out, pixels, rowBytes);
            } else {
                for (int x = 0; x < image_.width; ++x, out += 4, pixels += 3) {
                    out[0] = pixels[0], out[1] = pixels[1], out[2] = pixels[2], out[3] = 0xff;
                }
            }
            return;
        }
        if (band != band_) {
            flushRows();
            band_ = band;
        }
        const int block = 1 << times_;
        std::uint64_t* sum = sums_.data();
        for (int column = 0; column < image_.width; ++column, sum += 4) {
            // A block's row is summed apart first: bytes may alias the sums, for all that the compiler knows, and a
            // sum kept in memory would be stored and read again for every sample.
            std::uint32_t red = 0, green = 0, blue = 0, alpha = channels == 3 ? 0xff * block : 0;
            for (int x = 0; x < block; ++x, pixels += channels) {
                red += pixels[0], green += pixels[1], blue += pixels[2];
                if constexpr (channels == 4) alpha += pixels[3];
            }
            sum[0] += red, sum[1] += green, sum[2] += blue, sum[3] += alpha;
        }
    }

    /// The band's sums, each of a whole block, as their means.
    void flushRows() {
        if (band_ < 0) return;
        const std::size_t rowBytes = std::size_t(4) * image_.width;
        image_.pixels.resize(std::max(image_.pixels.size(), rowBytes * (band_ + 1)));
        std::uint8_t* out = &image_.pixels[rowBytes * band_];
        const int shift = 2 * times_;
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        for (std::size_t at = 0; at < rowBytes; ++at) out[at] = static_cast<std::uint8_t>((sums_[at] + half) >> shift);
        std::fill(sums_.begin(), sums_.end(), 0);
        band_ = -1;
    }

    /// Adds the sums of the band to the means of its blocks, weighed by how many pixels each holds so far.
    void flush() {
        if (onePass_) return flushRows();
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
    /// Whether the picture comes in one pass of every pixel.
    bool onePass_;
    /// For each pass, how many of its pixels lie in a row of each block.
    std::vector<std::vector<std::uint32_t>> columnsInBlock_;
    std::vector<std::uint64_t> sums_;
    std::int64_t rowsToCome_ = 0;
    int pass_ = 0;
    std::int64_t band_ = -1;
};

}  // namespace engine::pictures
