#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace pictures {
struct Decoder;
}

/// What tells a file from another that took its path since, as a fresh download is moved onto the one before.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changedAt = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// What a picture file holds, told by its content.
struct PictureHeader {
    /// Of its format; none for a file that holds no picture that we read.
    const pictures::Decoder* decoder = nullptr;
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
    /// A kind of the format that its decoder tells apart.
    int variant = 0;
    /// Of the file that the header was read from.
    FileIdentity identity;

    bool swapsSides() const { return orientation >= 5 && orientation <= 8; }
    int shownWidth() const { return swapsSides() ? height : width; }
    int shownHeight() const { return swapsSides() ? width : height; }
};

namespace pictures {

using Header = PictureHeader;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File open(const std::string& path);
std::optional<FileIdentity> identityOf(std::FILE* file);
std::optional<FileIdentity> identityOf(const std::string& path);

/// What the file holds, told by its content, from its start; nothing of the pixels is decoded. Of no format for a file
/// that holds no picture that we read, whatever its name.
Header readHeader(std::FILE* file);
Header readHeader(const std::string& path);

inline std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

inline std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

/// The whole of a file, as far as it can be read.
std::vector<std::uint8_t> contentOf(std::FILE* file);

}  // namespace pictures
}  // namespace engine
