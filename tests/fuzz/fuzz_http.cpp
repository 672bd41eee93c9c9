// What libcurl hands the write functions of a transfer: the body and the header lines in chunks of any size, into
// sinks whose limits the input chooses, so that they are met and passed. The first three bytes give the limits of the
// body (two bytes) and of the header lines (one); each chunk after them is a byte of its length and its sink (the top
// bit for the header lines), a byte of the size that libcurl multiplies by the count, and its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/net/ZRCURLRaii.h"

namespace {

using Raii = zr::autonetwork::ZRCURLRaii;

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    std::vector<char> body, header;
    Raii::Sink sinks[] = {{&body, std::size_t{data[0]} << 8 | data[1]}, {&header, data[2]}};
    std::vector<char> expected[2];

    std::size_t at = 3;
    while (at + 2 <= size) {
        const int which = data[at] >> 7;
        // libcurl gives a size of 1, but the function must hold for any that multiplies to the count of bytes.
        const std::size_t unit = data[at + 1] % 4 + 1;
        const std::size_t length = std::min<std::size_t>(data[at] & 0x7F, size - at - 2) / unit * unit;
        at += 2;
        std::vector<char> chunk(data + at, data + at + length);
        at += length;

        Raii::Sink& sink = sinks[which];
        const bool fits = expected[which].size() + length <= sink.limit;
        const auto write = which == 0 ? Raii::writeResponseBody : Raii::writeResponseHeader;
        const std::size_t taken = write(chunk.data(), unit, length / unit, &sink);
        // A write function takes all or fails the transfer, which libcurl then ends.
        require(taken == (fits ? length : 0));
        if (fits) expected[which].insert(expected[which].end(), chunk.begin(), chunk.end());
        require(*sink.bytes == expected[which]);
        require(sink.bytes->size() <= sink.limit);
        if (!fits) break;
    }
    return 0;
}
