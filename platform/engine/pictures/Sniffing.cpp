/*
 * Finds the decoder of a picture by its first bytes and has it fill in the header. The formats are
 * asked in the order of their list, and the first to know the bytes decides. A picture given by
 * path is opened and then read just as an open file is.
 */
#include <sys/stat.h>

#include <array>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Formats.h"

namespace engine::pictures {

namespace {

#define VANTOR_LIST_FORMAT(name) &name##Decoder,
constexpr const Decoder* formats[]{VANTOR_PICTURE_FORMATS(VANTOR_LIST_FORMAT)};
#undef VANTOR_LIST_FORMAT

std::optional<FileIdentity> identityOf(const struct stat& status) {
    // Seconds are widened before they are multiplied, so that a narrower time_t cannot overflow: 2
    // s and 5 ns become 2000000005.
    return FileIdentity{status.st_dev, status.st_ino, status.st_size,
                        std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

Header readHeaderOf(std::FILE* file) {
    std::array<unsigned char, 32> start{};
    const std::size_t read = std::fread(start.data(), 1, start.size(), file);
    for (const Decoder* decoder : formats) {
        if (!decoder->sniffs(start.data(), read)) continue;
        Header header;
        header.decoder = decoder;
        // A decoder that refuses may have filled in part of the header, so an empty one is given
        // instead.
        return decoder->readHeader(file, start.data(), read, header) ? header : Header{};
    }
    return {};
}

}  // namespace

std::span<const Decoder* const> decoders() {
    return formats;
}

File open(const std::string& path) {
    return {std::fopen(path.c_str(), "rb"), std::fclose};
}

std::optional<FileIdentity> identityOf(std::FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 ? identityOf(status) : std::nullopt;
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? identityOf(status) : std::nullopt;
}

Header readHeader(std::FILE* file) {
    std::rewind(file);
    Header header = readHeaderOf(file);
    // Asked of the open file, not of its path, so that it belongs to the bytes just read even if
    // the path now names another file.
    if (const std::optional<FileIdentity> identity = identityOf(file)) header.identity = *identity;
    return header;
}

Header readHeader(const std::string& path) {
    const File file = open(path);
    return file ? readHeader(file.get()) : Header{};
}

/// The whole of a file, as far as it can be read.
std::vector<std::uint8_t> contentOf(std::FILE* file) {
    std::vector<std::uint8_t> content;
    if (std::fseek(file, 0, SEEK_END) != 0) return content;
    const long size = std::ftell(file);
    std::rewind(file);
    if (size <= 0) return content;
    content.resize(static_cast<std::size_t>(size));
    // Cut to what was read, in case the file became shorter after its size was taken.
    content.resize(std::fread(content.data(), 1, content.size(), file));
    return content;
}

}  // namespace engine::pictures
