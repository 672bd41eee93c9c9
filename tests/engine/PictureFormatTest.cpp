// Every kind of PNG that a studio's pictures or a member's photos may come as loads as the same premultiplied pixels.

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/engine/Texture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::string;

// PNG stores its numbers with the highest byte first: 0x0102 becomes 0, 0, 1, 2.
Bytes bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

Bytes chunk(const char* type, const Bytes& data) {
    // The checksum covers the type and the data but not the length, which is why these two are
    // joined first.
    const Bytes typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    return bigEndian(data.size()) + typed + bigEndian(crc);
}

/// A picture one row high, of the given PNG colour type, with optional palette and transparency chunks.
Bytes png(int width, char colorType, const Bytes& row, const Bytes& palette = {}, const Bytes& transparency = {}) {
    // Each row of a PNG starts with a filter byte, and 0 means unfiltered.
    const Bytes filtered = '\0' + row;
    // `compressBound` gives the largest size possible, and `compress` puts the real one in its
    // place. Without the `resize` the chunk would end in stray zeros.
    uLongf size = compressBound(filtered.size());
    Bytes packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
             filtered.size());
    packed.resize(size);

    // After width and height come 8 bits a sample, the colour type, and zeros for compression,
    // filter and no interlacing.
    Bytes file = "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(width) + bigEndian(1) + Bytes{8, colorType, 0, 0, 0});
    // The format wants the palette before the transparency, and both before the pixels.
    if (!palette.empty()) file += chunk("PLTE", palette);
    if (!transparency.empty()) file += chunk("tRNS", transparency);
    return file + chunk("IDAT", packed) + chunk("IEND", "");
}

struct Case {
    const char* kind;
    Bytes file;
    std::vector<Color> pixels;  ///< premultiplied
};

TEST(PictureFormatTest, EveryKindLoadsPremultiplied) {
    constexpr Color red{255, 0, 0}, clear{0, 0, 0, 0}, halfRed{128, 0, 0, 128}, grey{128, 128, 128};
    // The length is given because the bytes contain zeros, at the first of which the string would
    // otherwise end.
    const Bytes redBlue{"\xff\0\0\0\0\xff", 6};
    // Premultiplied, red 255 with alpha 128 is stored as 128, and a pixel with alpha 0 loses its
    // colour and equals `clear`. For colour type 2 the transparency chunk names one colour in 16
    // bit samples, here blue.
    const std::vector<Case> cases{
        {"colour", png(2, 2, redBlue), {red, {0, 0, 255}}},
        {"colour with a transparent colour", png(2, 2, redBlue, {}, Bytes("\0\0\0\0\0\xff", 6)), {red, clear}},
        {"colour and alpha", png(2, 6, Bytes("\xff\0\0\x80\0\xff\0\0", 8)), {halfRed, clear}},
        {"palette with transparency",
         png(2, 3, Bytes("\0\1", 2), Bytes("\xff\0\0\0\xff\0", 6), Bytes("\xff\0", 2)),
         {red, clear}},
        {"palette with a translucent colour",
         png(2, 3, Bytes("\0\1", 2), Bytes("\xff\0\0\0\xff\0", 6), Bytes("\x80\0", 2)),
         {halfRed, clear}},
        {"grey", png(1, 0, "\x80"), {grey}},
    };
    TempFolder folder;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.kind);
        const std::string path = folder.write(std::string(item.kind) + ".png", item.file);
        const TexturePtr texture = textures::load(path);
        ASSERT_NE(texture, nullptr);
        // The pictures are one row high, so y stays 0.
        for (std::size_t x = 0; x < item.pixels.size(); ++x) EXPECT_EQ(texture->image().at(x, 0), item.pixels[x]);
    }
}

}  // namespace
}  // namespace engine
