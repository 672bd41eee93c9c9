// Every kind of picture file that a phone shows goes through the real decoder and shows in its colours, upright.

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "tests/pictures/Pictures.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace ::pictures;

// Builds picture files in memory, writes them to a temporary folder, loads them by path through
// textures::load and compares a few sampled pixels with the colours they should show. The first
// test takes small files of many formats and reads the decoded image at once. The second takes
// very large progressive JPEGs and asks for them much reduced, so it must wait for the decode
// before it reads pixels. The third expects a null texture for files that claim more than they
// hold or cost too much to decode, next to close counterparts that must pass. Expected corners
// follow the same order as the sampling.
constexpr Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0},
    clear{0, 0, 0, 0};

// One file and what it must show. The length of `shows` depends on the list that holds the case:
// the photos need exactly four corners, while the flat pictures give one colour for each pixel of
// a row.
struct Case {
    const char* kind;
    Bytes file;
    /// Premultiplied: the top row from the left, or the corners top left, top right, bottom left, bottom right.
    std::vector<Color> shows;
    // Compared for the photos alone; the flat cases leave it empty.
    Size size = {};
};

/// Each channel within `tolerance` of the one it should be.
testing::AssertionResult near(Color shown, Color wanted, int tolerance) {
    // Naming std::pair in the first entry fixes the type of the list; the braced entries after it
    // convert to that type.
    for (const auto& [a, b] :
         {std::pair{shown.r, wanted.r}, {shown.g, wanted.g}, {shown.b, wanted.b}, {shown.a, wanted.a}}) {
        // The first channel out of range ends the comparison, but the message gives all four, so a
        // swapped or turned colour can be told from a slightly wrong one.
        if (std::abs(a - b) > tolerance) {
            return testing::AssertionFailure()
                   << "shows " << int(shown.r) << ", " << int(shown.g) << ", " << int(shown.b) << ", " << int(shown.a)
                   << " for " << int(wanted.r) << ", " << int(wanted.g) << ", " << int(wanted.b) << ", "
                   << int(wanted.a);
        }
    }
    return testing::AssertionSuccess();
}

/// The middle of each quarter.
std::vector<Color> corners(const Image& image) {
    // Quarter middles lie as far as possible from the edges where lossy formats blend neighbouring
    // colours. A 32 x 16 picture is read at x 8 and 24, y 4 and 12; one of 9 x 3 at x 2 and 6, y 0
    // and 2. Multiplying by 3 before dividing keeps the right and bottom samples from rounding
    // down too early.
    const int left = image.width / 4, right = 3 * image.width / 4, top = image.height / 4,
              bottom = 3 * image.height / 4;
    // The same order as the corners in Case::shows, which the tests compare index by index.
    return {image.at(left, top), image.at(right, top), image.at(left, bottom), image.at(right, bottom)};
}

// Returns the path to load. The counter lasts across calls, so each case gets a file of its own
// even where two hold the same kind of picture.
std::string save(const TempFolder& folder, const Case& item) {
    static int count = 0;
    // No extension: pictures are told by their content.
    return folder.write("picture" + std::to_string(++count), item.file);
}

TEST(PictureFileTest, EveryKindShowsInItsColoursAndUpright) {
    // Orientations 5 to 8 swap the sides, so a file stored as 32 x 16 must come out as 16 x 32.
    const Size wide{32, 16}, tall{16, 32};
    // The luma of pure red, green and blue: 0.299, 0.587 and 0.114 of 255 give 76, 150 and 29.
    const Color grey{76, 76, 76}, lightGrey{150, 150, 150}, darkGrey{29, 29, 29};
    // The stored quarters are red, green over blue, white, and the EXIF orientation decides where
    // each ends up. With 6, a quarter turn to the right, the stored bottom left comes to the top
    // left: blue, red over white, green. Where a frame of 16 columns starts at column 16 of a
    // 32-column screen, the left samples at x 8 fall outside it and must be clear, while those at
    // x 24 fall in its right half, green over white.
    std::vector<Case> photos{
        {"baseline", jpeg(Jpeg::baseline), {red, green, blue, white}, wide},
        {"progressive", jpeg(Jpeg::progressive), {red, green, blue, white}, wide},
        {"arithmetic coding", jpeg(Jpeg::arithmetic), {red, green, blue, white}, wide},
        {"restart markers", jpeg(Jpeg::restarts), {red, green, blue, white}, wide},
        {"grey", jpeg(Jpeg::grey), {grey, lightGrey, darkGrey, white}, wide},
        {"inks", jpeg(Jpeg::inks), {red, green, blue, white}, wide},
        {"inks as luma and chroma", jpeg(Jpeg::inksAsLumaAndChroma), {red, green, blue, white}, wide},
        {"upright", jpeg(Jpeg::baseline, 1), {red, green, blue, white}, wide},
        {"mirrored", jpeg(Jpeg::baseline, 2), {green, red, white, blue}, wide},
        {"upside down", jpeg(Jpeg::baseline, 3), {white, blue, green, red}, wide},
        {"upside down and mirrored", jpeg(Jpeg::baseline, 4), {blue, white, red, green}, wide},
        {"on its side and mirrored", jpeg(Jpeg::baseline, 5), {red, blue, green, white}, tall},
        {"portrait, turned right", jpeg(Jpeg::baseline, 6), {blue, red, white, green}, tall},
        {"on its other side and mirrored", jpeg(Jpeg::baseline, 7), {white, green, blue, red}, tall},
        {"portrait, turned left", jpeg(Jpeg::baseline, 8), {green, white, red, blue}, tall},
        {"progressive and portrait", jpeg(Jpeg::progressive, 6), {blue, red, white, green}, tall},
        {"PNG", quartersPng(32, 16, false), {red, green, blue, white}, wide},
        {"interlaced PNG", quartersPng(32, 16, true), {red, green, blue, white}, wide},
        {"interlaced PNG, portrait, turned right", quartersPng(32, 16, true, 6), {blue, red, white, green}, tall},
        {"PNG, upside down", quartersPng(32, 16, false, 3), {white, blue, green, red}, wide},
        {"lossy WebP", quartersWebp(32, 16), {red, green, blue, white}, wide},
        {"GIF", quartersGif({32, 16}), {red, green, blue, white}, wide},
        {"interlaced GIF", quartersGif({32, 16, true}), {red, green, blue, white}, wide},
        {"GIF whose frame covers the right of its screen",
         quartersGif({16, 16, false, 16, 0, 32, 16}),
         {clear, green, clear, white},
         wide},
        {"BMP of 4 bits", quartersBmp(32, 16, 4), {red, green, blue, white}, wide},
        {"BMP of 8 bits, from the top", quartersBmp(32, 16, 8, true), {red, green, blue, white}, wide},
        {"BMP of 16 bits", quartersBmp(32, 16, 16), {red, green, blue, white}, wide},
        {"BMP of 24 bits, from the top", quartersBmp(32, 16, 24, true), {red, green, blue, white}, wide},
        {"BMP of 32 bits with alpha", quartersBmp(32, 16, 32), {red, green, blue, {128, 128, 128, 128}}, wide},
        {"BMP of 32 bits whose alpha is left empty",
         [] {
             // After the headers, of 14 and 108 bytes.
             Bytes file = quartersBmp(32, 16, 32);
             // Pixels start at byte 122 and the alpha is the fourth byte of each, so the first is
             // at 125. Rows of four-byte pixels need no padding, so steps of 4 stay on the alpha
             // to the end. With alpha zero throughout, the picture must show opaque rather than
             // vanish, and its last quarter as full white.
             for (std::size_t at = 14 + 108 + 3; at < file.size(); at += 4) file[at] = 0;
             return file;
         }(),
         {red, green, blue, white},
         wide},
        {"BMP of 16 bits with a bit of alpha", quartersBmpWithAlpha16(9, 3, true), {red, green, blue, clear}, {9, 3}},
        {"BMP of 16 bits whose alpha is left empty",
         quartersBmpWithAlpha16(9, 3, false),
         {red, green, blue, white},
         {9, 3}},
        // Its chunks' check sums guard the compressed pixels.
        {"PNG whose stream's check sum is wrong",
         withWrongStreamCheckSum(quartersPng(32, 16, false)),
         {red, green, blue, white},
         wide},
        {"PNG with an empty EXIF chunk",
         withPngChunk(quartersPng(32, 16, false), "eXIf", ""),
         {red, green, blue, white},
         wide},
        {"PNG with an EXIF chunk of its prefix alone",
         withPngChunk(quartersPng(32, 16, false), "eXIf", Bytes("Exif\0\0", 6)),
         {red, green, blue, white},
         wide},
        {"lossy WebP with an empty EXIF chunk", quartersWebpWithExif(""), {red, green, blue, white}, wide},
        {"lossy WebP with an EXIF chunk of one byte", quartersWebpWithExif("M"), {red, green, blue, white}, wide},
        {"JPEG whose EXIF segment is empty", jpegWithApp1(""), {red, green, blue, white}, wide},
        {"JPEG whose EXIF segment ends in its prefix", jpegWithApp1("Exif"), {red, green, blue, white}, wide},
        {"JPEG whose EXIF segment ends in its directory",
         jpegWithApp1(Bytes("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01", 17)),
         {red, green, blue, white},
         wide},
        {"lossy WebP, portrait, turned left", quartersWebp(32, 16, 8), {green, white, red, blue}, tall},
        {"lossless WebP with an EXIF block past 64 KB, portrait, turned right",
         quartersWebp(32, 16, 6, true, 100000),
         {blue, red, white, green},
         tall},
        {"animated WebP, its first frame", animatedWebp({32, 16}), {red, green, blue, white}, wide},
        {"animated lossless WebP whose first frame covers the right of its canvas",
         animatedWebp({16, 16, 16, 0, 32, 16, true}),
         {clear, green, clear, white},
         wide},
    };
    // Premultiplied, so white at alpha 128 has 128 in every channel, and red at that alpha has 128
    // in red alone.
    const Color grey128{128, 128, 128}, halfWhite{128, 128, 128, 128}, halfRed{128, 0, 0, 128}, grey64{64, 64, 64};
    // Low depths must stretch to the full range: 1 of 2 bits is 255 / 3 = 85, and 8 of 4 bits is 8
    // * 17 = 136. A key colour is given at the file's own depth and turns matching pixels clear,
    // all four channels zero. The interlaced pictures are 2 x 9: too narrow for the second and
    // fourth Adam7 passes, which start at columns 4 and 2 and so hold no pixels.
    std::vector<Case> flat{
        {"grey of 1 bit", png({PNG_COLOR_TYPE_GRAY, 1, {0, 1}}, 2), {black, white}},
        {"grey of 2 bits", png({PNG_COLOR_TYPE_GRAY, 2, {1, 3}}, 2), {{85, 85, 85}, white}},
        {"grey of 4 bits", png({PNG_COLOR_TYPE_GRAY, 4, {8, 15}}, 2), {{136, 136, 136}, white}},
        {"grey with a key colour", png({PNG_COLOR_TYPE_GRAY, 8, {0x80, 0x40}, {}, {0x80}}, 2), {clear, grey64}},
        {"grey of 16 bits with a key colour",
         png({PNG_COLOR_TYPE_GRAY, 16, {0x8080, 0x4000}, {}, {0x8080}}, 2),
         {clear, grey64}},
        {"grey of 4 bits with a key colour", png({PNG_COLOR_TYPE_GRAY, 4, {8, 4}, {}, {8}}, 2), {clear, {68, 68, 68}}},
        {"grey and alpha", png({PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x80, 0xff, 0xff, 0x80}}, 2), {grey128, halfWhite}},
        {"grey and alpha of 16 bits",
         png({PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x8080, 0xffff, 0xffff, 0x8080}}, 2),
         {grey128, halfWhite}},
        {"colour of 16 bits", png({PNG_COLOR_TYPE_RGB, 16, {0xffff, 0, 0, 0, 0, 0xffff}}, 2), {red, blue}},
        {"colour of 16 bits with a key colour",
         png({PNG_COLOR_TYPE_RGB, 16, {0xffff, 0, 0, 0, 0, 0xffff}, {}, {0, 0, 0xffff}}, 2),
         {red, clear}},
        {"colour and alpha of 16 bits",
         png({PNG_COLOR_TYPE_RGBA, 16, {0xffff, 0, 0, 0x8080, 0, 0, 0, 0}}, 2),
         {halfRed, clear}},
        {"palette of 1 bit with transparency",
         png({PNG_COLOR_TYPE_PALETTE, 1, {0, 1}, {red, green}, {0xff, 0}}, 2),
         {red, clear}},
        {"palette of 2 bits", png({PNG_COLOR_TYPE_PALETTE, 2, {2, 0}, {red, green, blue}}, 2), {blue, red}},
        {"palette of 4 bits with a translucent colour",
         png({PNG_COLOR_TYPE_PALETTE, 4, {0, 1}, {red, green}, {0x80}}, 2),
         {halfRed, green}},
        {"interlaced colour", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 0, 255}, {}, {}, true}, 2, 9), {red, blue}},
        {"interlaced grey with a key colour",
         png({PNG_COLOR_TYPE_GRAY, 8, {0x80, 0x40}, {}, {0x80}, true}, 2, 9),
         {clear, grey64}},
        {"interlaced palette", png({PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {red, green}, {}, true}, 2, 9), {green, red}},
        {"GIF, its first frame", gif(), {red, blue}},
        {"BMP", bmp(), {red, blue}},
        {"compressed BMP", compressedBmp(), {red, blue}},
        {"WebP", webp(), {red, halfWhite}},
    };

    TempFolder folder;
    for (const Case& item : photos) {
        SCOPED_TRACE(item.kind);
        const TexturePtr texture = textures::load(save(folder, item));
        // The texture is dereferenced next, so a null one has to end the test here; the trace
        // names the kind that failed.
        ASSERT_NE(texture, nullptr);
        // Checks the size after turning, which the corner positions below depend on as well.
        EXPECT_EQ(texture->size(), item.size);
        const std::vector<Color> shown = corners(texture->image());
        // 40 leaves room for lossy coding and colour conversion, yet stays below the smallest gap
        // between expected colours, 76 - 29 = 47 among the greys, so swapped quarters still fail.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(shown[i], item.shows[i], 40)) << "corner " << i;
    }
    for (const Case& item : flat) {
        SCOPED_TRACE(item.kind);
        const TexturePtr texture = textures::load(save(folder, item));
        ASSERT_NE(texture, nullptr);
        const Image& image = texture->image();
        for (std::size_t x = 0; x < item.shows.size(); ++x) {
            // Nothing here is lossy, so 1 only allows for rounding when 16 bits shrink to 8 or a
            // colour is multiplied by its alpha.
            EXPECT_TRUE(near(image.at(static_cast<int>(x), 0), item.shows[x], 1)) << "pixel " << x;
            // Each flat picture repeats one row, so top and bottom must match exactly. In an
            // interlaced one of 9 rows, row 8 belongs to the second block of eight and shows
            // whether the passes carry on past the first.
            EXPECT_EQ(image.at(static_cast<int>(x), 0), image.at(static_cast<int>(x), image.height - 1));
        }
    }
}

TEST(PictureFileTest, TheLargestProgressivePicturesShowInTheirColoursAndUpright) {
    const Color grey{76, 76, 76}, lightGrey{150, 150, 150}, darkGrey{29, 29, 29};
    // The sizes are near each other in coefficients, not in pixels. Colour at half resolution
    // takes 1024 * 1024 + 2 * 512 * 512 = 1,572,864 blocks; 7008 x 4672 in full colour takes 3 *
    // 876 * 584 = 1,534,752.
    const struct {
        const char* kind;
        Bytes file;
        std::vector<Color> shows;
    } cases[]{
        {"8192 x 8192, its colour at half the resolution",
         jpeg(Jpeg::progressive, 8192, 8192),
         {red, green, blue, white}},
        {"8192 x 8192 in grey", jpeg(Jpeg::progressiveGrey, 8192, 8192), {grey, lightGrey, darkGrey, white}},
        {"33 M pixels, its colour in full, portrait",
         jpeg(Jpeg::progressiveInFullColour, 7008, 4672, 6),
         {blue, red, white, green}},
    };
    // As downloads, decoded off the main thread.
    TempFolder folder;
    // The writable path is shared state outside this test, so it is kept here and put back after
    // the last case. It has to point at the folder before the first load.
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    for (const auto& [kind, file, shows] : cases) {
        SCOPED_TRACE(kind);
        const TexturePtr texture = textures::load(folder.write(kind, file));
        ASSERT_NE(texture, nullptr);
        // As an avatar or a thumbnail is drawn: reduced by 128 each way.
        int held = 0;
        // Asks for the picture halved 7 times, 1/128 of each side. The result is ignored, since
        // the decode may still be running; finishDecodes below waits for it, and the second call
        // collects the pixels.
        texture->pixels(7, held);
        textures::finishDecodes();
        const Image* image = texture->pixels(7, held);
        ASSERT_NE(image, nullptr);
        // `held` tells which reduction the returned pixels have, so this rules out an image of
        // another level standing in for the one asked for.
        EXPECT_EQ(held, 7);
        // 8192 halved 7 times is 64. The portrait case starts from the sides that the texture
        // reports, so image and texture must agree on the turn.
        EXPECT_EQ(Size(image->width, image->height),
                  halvedSize(int(texture->size().width), int(texture->size().height), 7));
        const std::vector<Color> shown = corners(*image);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(shown[i], shows[i], 40)) << "corner " << i;
    }
    files::setWritablePath(before);
}

TEST(PictureFileTest, PicturesThatLieOrTakeTooMuchToDecodeAreRefused) {
    // A small valid file whose header alone is changed below, so its data falls far short of the
    // claimed size.
    const Bytes sound = jpeg(Jpeg::progressive);
    // A single red pixel, to be relabelled as 1000 rows.
    const Bytes flat = png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1);
    // Valid as it stands, and checked below not to be refused, so the cut copy fails for its
    // missing data and not for its size.
    const Bytes large = jpeg(Jpeg::progressive, 8192, 8192);
    // Its light and its two colours, the latter at half the resolution.
    constexpr std::size_t largeBlocks = 1024 * 1024 + 2 * 512 * 512;
    // Three components of 1024 blocks a row, each block of 64 coefficients of two bytes.
    constexpr std::size_t blockRow = 3 * 1024 * 64 * 2;
    // Rounds up to whole block rows, then turns them into pixel rows, 8 for each. A block row
    // takes 393,216 bytes, so a share of 1,000,000 bytes would give 3 block rows, or 24 pixel
    // rows. Derived from the constant, the case follows the share when that changes.
    constexpr int rowsPastLargerShare = 8 * int((textures::largeDecodeShare + blockRow - 1) / blockRow);
    // Each case goes past one limit, several by the least possible. A first scan needs at least
    // one bit for each block, so 1,572,864 blocks need 196,608 bytes and the cut leaves 196,607.
    // The last WebP is one row taller than 4096 x 4096.
    const struct {
        const char* kind;
        Bytes file;
    } cases[]{
        {"a JPEG of too many scans", jpegOfScans(textures::mostJpegScans)},
        {"a progressive JPEG whose header claims 8192 x 8192 pixels", withSides(sound, 8192, 8192)},
        {"a progressive JPEG of 8192 x 8192 pixels cut in its first scan before a bit for each block",
         cutInFirstScan(large, largeBlocks / 8 - 1)},
        {"a progressive JPEG whose coefficients alone take just more than the larger share",
         jpeg(Jpeg::progressiveInFullColour, 8192, rowsPastLargerShare)},
        {"an arithmetic-coded progressive JPEG past the usual share, whose data cannot bound its blocks",
         jpeg(Jpeg::progressiveArithmetic, 8192, 4096)},
        {"a JPEG whose data holds not one of the rows that its header claims",
         withSides(jpeg(Jpeg::baseline), 1000, 1000)},
        {"a PNG whose header claims more rows than its data holds", withPngSides(flat, 1, 1000)},
        {"an interlaced PNG whose header claims more rows than its data holds",
         withPngSides(png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}, {}, {}, true}, 9, 9), 9, 1000)},
        {"a lossy WebP whose frame claims more rows than its data holds",
         withWebpSides(quartersWebp(32, 16), 32, 1000)},
        {"a BMP whose header claims more rows than its file holds",
         [] {
             // The height field of a BMP is at byte 22, little-endian. 0x11 claims 17 rows where
             // the file holds 16. The explicit length is needed because the literal contains zero
             // bytes.
             Bytes file = quartersBmp(32, 16, 24);
             return file.replace(22, 4, Bytes("\x11\0\0\0", 4));
         }()},
        {"a GIF whose header claims more rows than its data holds",
         [] {
             // Bytes e8 03 are 1000, little-endian. Both heights change together, so the frame
             // still fits its screen and only the data is too short.
             Bytes file = quartersGif({32, 16});
             // On the screen, and in the frame.
             return file.replace(8, 2, Bytes("\xe8\x03", 2)).replace(40, 2, Bytes("\xe8\x03", 2));
         }()},
        {"a compressed BMP that the image library holds whole, past its share", compressedBmp(8192, 8192)},
        {"a lossless WebP that holds every pixel as it decodes, past its share", quartersWebp(4096, 4097, 1, true)},
    };
    TempFolder folder;
    // The counterpart of the first case: the same kind of file with 20 fewer scans must still
    // load, so it is the number of scans that gets the other refused.
    EXPECT_NE(textures::load(folder.write("few scans", jpegOfScans(textures::mostJpegScans - 20))), nullptr);
    // Together with the next check this pins the limit from the accepted side: the whole file
    // passes, and so does the one cut at 196,608 bytes, a single byte longer than the refused one.
    EXPECT_FALSE(textures::isRefused(folder.write("large", large)));
    EXPECT_FALSE(
        textures::isRefused(folder.write("cut after a bit for each block", cutInFirstScan(large, largeBlocks / 8))));
    // Refusal must show as a null texture from load itself, before any pixels are asked for. The
    // kind doubles as the file name, so each has to be different.
    for (const auto& [kind, file] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(textures::load(folder.write(kind, file)), nullptr);
    }
}

}  // namespace
}  // namespace engine
