// Pictures that come from outside are decoded off the main thread, and no decoding takes more than its share.

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "tests/pictures/Pictures.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using namespace pictures;

class DecodingTest : public testing::Test {
protected:
    DecodingTest() { files::setWritablePath(folder.path()); }
    ~DecodingTest() override {
        textures::finishDecodes();
        files::setWritablePath(before);
    }

    /// What the texture shows now, without waiting; nothing while it has nothing to show.
    static std::optional<Color> shown(const Texture& texture) {
        int held = 0;
        const Image* image = texture.pixels(0, held);
        return image ? std::optional(image->at(0, 0)) : std::nullopt;
    }

    const std::string before = files::writablePath();
    TempFolder folder;
};

constexpr Color red{255, 0, 0};

TEST_F(DecodingTest, ADownloadShowsOnceItsDecodingIsInAndAgainTheSameWayAfterItsPixelsWentAndAFailedOneGoes) {
    const TexturePtr texture =
        textures::load(folder.write("coach_1.jpg", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1)));
    ASSERT_NE(texture, nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(shown(*texture), std::nullopt);
        textures::finishDecodes();
        EXPECT_EQ(shown(*texture), red);
        texture->drop();
    }

    // Its header is sound, its body is not.
    const std::string broken =
        folder.write("coach_2.jpg", withPngSides(png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1), 1, 900));
    testing::internal::CaptureStderr();
    const TexturePtr failed = textures::load(broken);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(shown(*failed), std::nullopt);
    textures::finishDecodes();
    EXPECT_EQ(shown(*failed), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot decode the picture " + broken), std::string::npos);
    EXPECT_FALSE(files::exists(broken));
    EXPECT_EQ(textures::load(broken), nullptr);
}

TEST_F(DecodingTest, ALargePictureOfTheAppsOwnDecodedEarlyCountsWithinTheBudgetAtOnce) {
    TempFolder own;
    const std::string path = own.path("background.png");
    ASSERT_TRUE((Image{1024, 1200, std::vector<std::uint8_t>(std::size_t(4) * 1024 * 1200, 255)}.savePng(path)));
    const std::size_t before = textures::decodedBytes();
    const TexturePtr texture = textures::load(path);
    ASSERT_NE(texture, nullptr);
    textures::finishDecodes();
    EXPECT_EQ(textures::decodedBytes() - before, std::size_t(4) * 1024 * 1200);
    EXPECT_TRUE(texture->hasPixels());
}

/// The resident memory of this process in bytes, now or at its peak since `resetPeak`.
std::size_t resident(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stoul(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

TEST_F(DecodingTest, ADecodingTakesNoMoreThanItsShareWhateverTheHeaderClaims) {
    struct Case {
        const char* kind;
        Bytes file;
        int halvings;
        /// For a sound picture, the middles of its quarters: top left, top right, bottom left, bottom right.
        std::vector<Color> shows = {};
    };
    std::vector<Case> cases{
        {"a PNG of 8192 x 8192 pixels shown as an avatar", largePng(8192), 7},
        {"a PNG whose header claims 8192 x 8192 pixels, shown whole",
         withPngSides(png({PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0}}, 1), 8192, 8192), 0},
        {"an interlaced PNG whose header claims 8192 x 8192 pixels, shown whole",
         withPngSides(png({PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0}, {}, {}, true}, 1), 8192, 8192), 0},
        {"a JPEG whose header claims 8192 x 8192 pixels, shown whole", withSides(jpeg(Jpeg::baseline), 8192, 8192), 0},
        {"a progressive JPEG whose header claims 8192 x 8192 pixels, shown whole",
         withSides(jpeg(Jpeg::progressive), 8192, 8192), 0},
        {"a lossy WebP whose header claims 8192 x 8192 pixels, shown whole",
         withWebpSides(quartersWebp(32, 16), 8192, 8192), 0},
        {"a GIF whose header claims 8192 x 8192 pixels, shown whole",
         [] {
             Bytes file = quartersGif({32, 16});
             return file.replace(6, 4, Bytes("\0\x20\0\x20", 4)).replace(38, 4, Bytes("\0\x20\0\x20", 4));
         }(),
         0},
    };
    // Pictures whose decoding takes tens of MB in earnest: the thread checker's shadow of that memory is several times
    // larger, and its checks make them slow, while their threads are those of the pictures above.
#if !defined(__SANITIZE_THREAD__)
    constexpr Color green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    cases.insert(
        cases.end(),
        {
            {"a compressed BMP whose header claims 6000 x 6000 pixels, shown as an avatar", compressedBmp(6000, 6000),
             7},
            {"an interlaced PNG of 8192 x 8192 pixels shown as an avatar",
             quartersPng(8192, 8192, true),
             7,
             {red, green, blue, white}},
            {"an interlaced portrait PNG of 6000 x 4000 pixels in the photo viewer",
             quartersPng(6000, 4000, true, 6),
             1,
             {blue, red, white, green}},
            {"a lossy portrait WebP of 6000 x 4000 pixels on the photo wall",
             quartersWebp(6000, 4000, 6),
             4,
             {blue, red, white, green}},
            {"a GIF of 4096 x 4096 pixels shown as an avatar", quartersGif({4096, 4096}), 7, {red, green, blue, white}},
            {"an interlaced GIF of 4000 x 3000 pixels in the photo viewer",
             quartersGif({4000, 3000, true}),
             1,
             {red, green, blue, white}},
            {"a BMP of 4000 x 3000 pixels in the photo viewer",
             quartersBmp(4000, 3000, 4),
             1,
             {red, green, blue, white}},
            {"a lossless WebP of 4000 x 4000 pixels in the photo viewer",
             quartersWebp(4000, 4000, 1, true),
             1,
             {red, green, blue, white}},
        });
#endif
    // The decoders' own first allocations are not a decoding's.
    const TexturePtr first = textures::load(folder.write("first.jpg", jpeg(Jpeg::progressive)));
    int held = 0;
    first->pixels(0, held);
    textures::finishDecodes();
    for (int i = 0; const auto& [kind, file, halvings, shows] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = folder.write("cadet_" + std::to_string(++i) + ".jpg", file);
        if (!resetPeak()) GTEST_SKIP() << "The peak of resident memory cannot be measured here";
        const std::size_t before = resident("VmRSS");
        const TexturePtr texture = textures::load(path);
        const Image* image = nullptr;
        if (texture) {
            texture->pixels(halvings, held);
            textures::finishDecodes();
            image = texture->pixels(halvings, held);
        }
        // What it gives is held within the budget; what it takes beside that, within its share.
        const std::size_t given = image ? image->pixels.size() : 0;
        EXPECT_LE(resident("VmHWM") - before, textures::decodeShare + given);
        if (shows.empty()) continue;
        ASSERT_NE(image, nullptr);
        const Size size = texture->size();
        EXPECT_EQ(halvedSize(int(size.width), int(size.height), halvings), Size(image->width, image->height));
        const int left = image->width / 4, right = 3 * image->width / 4, top = image->height / 4,
                  bottom = 3 * image->height / 4;
        const Color shown[]{image->at(left, top), image->at(right, top), image->at(left, bottom),
                            image->at(right, bottom)};
        for (int corner = 0; corner < 4; ++corner) {
            // A lossy picture comes within a few steps of its colours.
            for (const auto& [channel, wanted] : {std::pair{shown[corner].r, shows[corner].r},
                                                  {shown[corner].g, shows[corner].g},
                                                  {shown[corner].b, shows[corner].b},
                                                  {shown[corner].a, shows[corner].a}}) {
                EXPECT_NEAR(channel, wanted, 8) << "corner " << corner;
            }
        }
    }
}

}  // namespace
}  // namespace engine
