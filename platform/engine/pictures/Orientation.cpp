#include "platform/engine/pictures/Orientation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::pictures {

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

/// The orientation in the EXIF block of a file's chunk of that type, given as it stands (a TIFF structure), or after
/// "Exif\0\0" as some programs write it; 1 for none.
int exifChunkOrientation(std::FILE* file, std::uint32_t length) {
    // A camera's EXIF block fits in 64 KB, and the orientation lies in its first directory: of a longer one, only as
    // much is read.
    const std::uint32_t read = std::min<std::uint32_t>(length, 0xffff);
    std::vector<unsigned char> exif{'E', 'x', 'i', 'f', 0, 0};
    exif.resize(6 + read);
    if (std::fread(exif.data() + 6, 1, read, file) != read) return 1;
    const bool prefixed = read >= 6 && std::memcmp(&exif[6], "Exif\0\0", 6) == 0;
    return exifOrientation(&exif[prefixed ? 6 : 0], exif.size() - (prefixed ? 6 : 0));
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

}  // namespace engine::pictures
