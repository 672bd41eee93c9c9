// Pictures that come from outside are decoded off the main thread, and no decoding takes more than its share.

#include <gtest/gtest.h>
#include <malloc.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "platform/engine/pictures/Decoding.h"
#include "platform/engine/pictures/Pool.h"
#include "tests/pictures/Pictures.h"
#include "tests/support/TempFolder.h"

// Without the sanitizer, the allocator keeps what a large decoding freed for the next one, unless large blocks are
// always mapped on their own, as they are at first; a peak then measures the decodings that run at once.
[[maybe_unused]] const int mappedOnTheirOwn = mallopt(M_MMAP_THRESHOLD, 128 << 10);

#ifdef __SANITIZE_ADDRESS__
// Memory of the size of a decoding's share goes back as soon as it is freed, as it does without the sanitizer, so that
// a peak measures the decodings that run at once.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

namespace engine {
namespace {

using namespace ::pictures;

/// The bounds that hold of the largest pictures are proven on pictures of a quarter of their side, with shares of a
/// sixteenth.
constexpr int smaller = 4;
constexpr int largest = textures::largestSide / smaller;

class DecodingTest : public testing::Test {
protected:
    DecodingTest() {
        files::setWritablePath(folder.path());
        textures::divideShares(smaller * smaller);
    }
    ~DecodingTest() override {
        textures::finishDecodes();
        textures::divideShares(1);
        files::setWritablePath(before);
    }

    /// What the texture shows now, drawn so many times halved, without waiting; nothing while it has nothing to show.
    static std::optional<Color> shown(Texture& texture, int halvings = 0) {
        int held = 0;
        const Image* image = texture.pixels(halvings, held);
        return image ? std::optional(image->at(0, 0)) : std::nullopt;
    }
    /// Draws the red pictures queued, small, which starts their decodings, and expects the peak of memory while they
    /// decode to stay within the larger share, and each to show once they are in.
    void decodeWithinTheLargerShare(const std::vector<TexturePtr>& queued);

    const std::string before = files::writablePath();
    TempFolder folder;
};

constexpr Color red{255, 0, 0};

/// Red, as a photo shows it.
bool isRed(std::optional<Color> color) {
    return color && color->r > 240 && color->g < 16 && color->b < 16 && color->a == 255;
}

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

TEST_F(DecodingTest, ADownloadOfAKindThatItsDecoderDoesNotReadStaysAndIsNotDecodedAgain) {
    // Sound: fetched again, it would fail as it does now.
    const std::string path = folder.write("coach_1.jpg", jpegOfTwoComponents());
    const TexturePtr texture = textures::load(path);
    ASSERT_NE(texture, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shown(*texture), std::nullopt);
    textures::finishDecodes();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot decode the picture " + path), std::string::npos);
    const int underWay = textures::decodesUnderWay();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shown(*texture), std::nullopt);
        EXPECT_EQ(textures::decodesUnderWay(), underWay);
    }
    EXPECT_TRUE(files::exists(path));
    EXPECT_EQ(textures::load(path), texture);
}

TEST_F(DecodingTest, ADownloadWhoseFileWasReplacedIsNotTakenForABrokenOne) {
    constexpr Color blue{0, 0, 255};
    const Bytes fresh = png({PNG_COLOR_TYPE_RGB, 8, {0, 0, 255}}, 2, 3);
    const struct {
        const char* kind;
        Bytes old;
        /// Whether the fresh one is moved onto the path before the old one's decoding is asked for, or just after.
        bool before;
        /// Whether the old texture shows the fresh one, which is of its sides.
        bool showsFresh = false;
    } cases[]{
        {"a sound one of the same sides, replaced before its decoding", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 2, 3),
         true, true},
        {"a sound one of other sides, replaced before its decoding", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1),
         true},
        {"a broken one, replaced while it decodes", withPngSides(png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1), 1, 900),
         false},
    };
    for (int i = 0; const auto& [kind, old, before, showsFresh] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = folder.write("coach_" + std::to_string(++i) + ".jpg", old);
        const TexturePtr held = textures::load(path);
        ASSERT_NE(held, nullptr);
        // As the download manager moves a fresh download into place.
        const auto replace = [&] { ASSERT_TRUE(files::rename(folder.write("fresh.jpg", fresh), path)); };
        if (before) replace();
        int halvings = 0;
        held->pixels(0, halvings);
        if (!before) replace();
        textures::finishDecodes();
        // The old texture shows nothing, or a picture of its own sides.
        if (const Image* image = held->pixels(0, halvings)) {
            EXPECT_EQ(Size(image->width, image->height), held->size());
        }
        if (showsFresh) {
            EXPECT_EQ(shown(*held), blue);
        }
        textures::finishDecodes();
        EXPECT_TRUE(files::exists(path));
        textures::evict(path);
        const TexturePtr loaded = textures::load(path);
        ASSERT_NE(loaded, nullptr);
        shown(*loaded);
        textures::finishDecodes();
        EXPECT_EQ(shown(*loaded), blue);
        EXPECT_EQ(loaded->size(), Size(2, 3));
    }
}

TEST_F(DecodingTest, ADownloadWhoseFileFailedStartsNoDecodingAgainAndKeepsShowingWhatItHeld) {
    const struct {
        const char* kind;
        Bytes file;
        /// How often halved it is drawn first, and shows from then on; none for one that shows nothing.
        std::optional<int> drawnFirst;
    } cases[]{
        {"a broken one", withPngSides(png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1), 1, 900), std::nullopt},
        {"one shown small, replaced by one of other sides", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 8, 8), 3},
    };
    for (int i = 0; const auto& [kind, file, drawnFirst] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = folder.write("shop_" + std::to_string(++i) + ".jpg", file);
        const TexturePtr texture = textures::load(path);
        ASSERT_NE(texture, nullptr);
        if (drawnFirst) {
            shown(*texture, *drawnFirst);
            textures::finishDecodes();
            ASSERT_TRUE(isRed(shown(*texture, *drawnFirst)));
            ASSERT_TRUE(files::rename(folder.write("fresh.jpg", png({PNG_COLOR_TYPE_RGB, 8, {0, 0, 255}}, 2)), path));
        }
        // Drawn at full size, it fails to decode.
        testing::internal::CaptureStderr();
        shown(*texture);
        textures::finishDecodes();
        testing::internal::GetCapturedStderr();
        const int underWay = textures::decodesUnderWay();
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(isRed(shown(*texture)), drawnFirst.has_value());
            EXPECT_EQ(textures::decodesUnderWay(), underWay);
        }
    }
}

TEST_F(DecodingTest, APictureReducedAsItIsDecodedHoldsTheRoundedMeanOfEachOfItsBlocks) {
    // An opaque one comes without alpha.
    const struct {
        int width;
        int height;
        int halvings;
        bool opaque = false;
    } cases[]{{37, 23, 0},       {37, 23, 1},       {64, 64, 3},         {100, 7, 2},
              {5, 300, 2},       {256, 256, 8},     {33, 17, 4},         {37, 23, 0, true},
              {37, 23, 1, true}, {100, 7, 2, true}, {256, 256, 8, true}, {33, 17, 4, true}};
    std::uint32_t noise = 12345;
    for (int i = 0; const auto& [width, height, halvings, opaque] : cases) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", halved " << halvings << " times"
                                        << (opaque ? ", opaque" : ""));
        Image source{width, height, std::vector<std::uint8_t>(std::size_t(4) * width * height)};
        for (std::size_t at = 0; at < source.pixels.size(); ++at) {
            source.pixels[at] =
                opaque && at % 4 == 3 ? 0xff : static_cast<std::uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
        }
        const std::string name = "cadet_" + std::to_string(++i) + ".jpg";
        const std::string path =
            opaque ? folder.write(name, opaquePng(source.pixels, width, height)) : folder.path(name);
        if (!opaque) {
            ASSERT_TRUE(source.savePng(path));
        }
        // Premultiplied, as it is held.
        for (std::size_t at = 0; at < source.pixels.size(); at += 4) {
            for (int channel = 0; channel < 3; ++channel) {
                source.pixels[at + channel] =
                    static_cast<std::uint8_t>((source.pixels[at + channel] * source.pixels[at + 3] + 127) / 255);
            }
        }
        const TexturePtr texture = textures::load(path);
        ASSERT_NE(texture, nullptr);
        int held = 0;
        texture->pixels(halvings, held);
        textures::finishDecodes();
        const Image* image = texture->pixels(halvings, held);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(held, halvings);
        const int block = 1 << halvings;
        ASSERT_EQ(Size(image->width, image->height), Size(width >> halvings, height >> halvings));
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    std::uint64_t sum = 0;
                    for (int dy = 0; dy < block; ++dy) {
                        for (int dx = 0; dx < block; ++dx) {
                            sum += source.pixels[4 * (std::size_t(y * block + dy) * width + x * block + dx) + channel];
                        }
                    }
                    const std::uint64_t count = std::uint64_t(block) * block;
                    ASSERT_EQ(image->pixels[4 * (std::size_t(y) * image->width + x) + channel],
                              (sum + count / 2) / count)
                        << x << ", " << y << ", channel " << channel;
                }
            }
        }
    }
}

/// How many bytes the calling thread has read from files so far.
std::size_t bytesReadHere() {
    std::ifstream io("/proc/thread-self/io");
    for (std::string line; std::getline(io, line);) {
        if (line.starts_with("rchar:")) return std::stoul(line.substr(6));
    }
    return 0;
}

/// The texture of a download that decodes, as the download manager judges it, then moves it into place and loads it.
TexturePtr checkedAndMoved(const std::string& download, const std::string& moved) {
    TexturePtr texture;
    textures::checkDecodes(download, [&](textures::Judgement judgement) {
        EXPECT_EQ(judgement, textures::Judgement::decodes);
        if (files::rename(download, moved)) texture = textures::load(moved);
    });
    textures::finishDecodes();
    return texture;
}

TEST_F(DecodingTest, TheMainThreadReadsNothingOfADownloadNorOfAPictureDecodedEarly) {
    const Bytes file = jpeg(Jpeg::progressive, 512, 512);
    const std::string download = folder.write("coach_1.jpg", file);
    std::size_t before = bytesReadHere();
    const TexturePtr texture = checkedAndMoved(download, folder.path("coach_2.jpg"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), Size(512, 512));
    EXPECT_LT(bytesReadHere() - before, file.size() / 2);

    // A screen's background, drawn at once: it shows once its decoding is in.
    TempFolder own;
    const std::string path = own.path("background.png");
    ASSERT_TRUE((Image{2048, 2048, std::vector<std::uint8_t>(std::size_t(4) * 2048 * 2048, 255)}.savePng(path)));
    const TexturePtr background = textures::load(path);
    ASSERT_NE(background, nullptr);
    before = bytesReadHere();
    int held = 0;
    background->pixels(0, held);
    const std::size_t read = bytesReadHere() - before;
    textures::finishDecodes();
    EXPECT_TRUE(background->hasPixels());
    EXPECT_LT(read, std::size_t(4096));
}

TEST_F(DecodingTest, AnAnimatedDownloadIsJudgedAndShownByItsFirstFrameAndStays) {
    const std::string download = folder.write("coach_1.jpg", animatedWebp({64, 32, 0, 0, 64, 32, true}));
    const TexturePtr texture = checkedAndMoved(download, folder.path("coach_2.jpg"));
    ASSERT_NE(texture, nullptr);
    shown(*texture);
    textures::finishDecodes();
    EXPECT_EQ(shown(*texture), red);
    EXPECT_TRUE(files::exists(folder.path("coach_2.jpg")));
}

TEST_F(DecodingTest, ADownloadShowsWhatItsCheckDecodedUntilItIsDrawnLargerThanThat) {
    // Checked at 256 x 256, as a row draws it.
    const std::string download = folder.write("coach_1.png", png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1024, 1024));
    const TexturePtr texture = checkedAndMoved(download, folder.path("coach_2.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->bytes(), std::size_t(4) * 256 * 256);
    for (const int halvings : {2, 3, 6}) {
        SCOPED_TRACE(halvings);
        int held = -1;
        const Image* image = texture->pixels(halvings, held);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(held, 2);
        EXPECT_TRUE(isRed(image->at(100, 100)));
        EXPECT_EQ(textures::decodesUnderWay(), 0);
    }
    // Larger, it is read again, and shows what the check gave meanwhile.
    EXPECT_TRUE(isRed(shown(*texture, 1)));
    EXPECT_EQ(textures::decodesUnderWay(), 1);
    textures::finishDecodes();
    int held = -1;
    ASSERT_NE(texture->pixels(1, held), nullptr);
    EXPECT_EQ(held, 1);
}

/// The path of a white picture of 1024 x 1200 in a folder of the app's own, large enough to be decoded early.
std::string largeBackground(const TempFolder& own) {
    const std::string path = own.path("background.png");
    EXPECT_TRUE((Image{1024, 1200, std::vector<std::uint8_t>(std::size_t(4) * 1024 * 1200, 255)}.savePng(path)));
    return path;
}

TEST_F(DecodingTest, ALargePictureOfTheAppsOwnDecodedEarlyCountsWithinTheBudgetAtOnce) {
    TempFolder own;
    const std::size_t before = textures::decodedBytes();
    const TexturePtr texture = textures::load(largeBackground(own));
    ASSERT_NE(texture, nullptr);
    textures::finishDecodes();
    EXPECT_EQ(textures::decodedBytes() - before, std::size_t(4) * 1024 * 1200);
    EXPECT_TRUE(texture->hasPixels());
}

TEST_F(DecodingTest, ALargePictureOfTheAppsOwnDecodedEarlyAndDrawnSmallerComesToHoldAboutWhatItShows) {
    TempFolder own;
    const std::size_t before = textures::decodedBytes();
    const TexturePtr texture = textures::load(largeBackground(own));
    ASSERT_NE(texture, nullptr);
    textures::finishDecodes();
    int held = -1;
    // Shown whole while it is decoded again, as small.
    const Image* image = texture->pixels(2, held);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(Size(image->width, image->height), Size(1024, 1200));
    textures::finishDecodes();
    image = texture->pixels(2, held);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(Size(image->width, image->height), Size(256, 300));
    EXPECT_EQ(textures::decodedBytes() - before, std::size_t(4) * 256 * 300);
}

TEST_F(DecodingTest, AnEarlyDecodingIsAwaitedOnceSomethingBesidesTheCacheHoldsItsPicture) {
    TempFolder own;
    const std::string path = own.path("background.png");
    ASSERT_TRUE((Image{1024, 1200, std::vector<std::uint8_t>(std::size_t(4) * 1024 * 1200, 255)}.savePng(path)));
    const int underWay = textures::decodesUnderWay();
    const int awaited = textures::decodesAwaited();
    // Read ahead of the screen that shows it, as at a start; until its pixels are taken in, it stays under way.
    ASSERT_NE(textures::load(path), nullptr);
    EXPECT_EQ(textures::decodesUnderWay() - underWay, 1);
    EXPECT_EQ(textures::decodesAwaited() - awaited, 0);
    const TexturePtr shown = textures::load(path);
    EXPECT_EQ(textures::decodesAwaited() - awaited, 1);
}

/// The resident memory of this process in bytes, now or at its peak since `resetPeak`.
std::size_t resident(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stoul(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

/// What a decoding within that share may add to the peak: the address sanitizer keeps a byte of its own for each eight
/// that are allocated. The thread sanitizer keeps several for each byte that the decoder clears, which gives no bound
/// for the larger share.
std::optional<std::size_t> peakOf(std::size_t share) {
#if defined(__SANITIZE_ADDRESS__)
    return share + share / 8;
#elif defined(__SANITIZE_THREAD__)
    if (share > textures::usualShare()) return {};
    return share;
#else
    return share;
#endif
}

bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

void DecodingTest::decodeWithinTheLargerShare(const std::vector<TexturePtr>& queued) {
    if (!resetPeak()) GTEST_SKIP() << "The peak of resident memory cannot be measured here";
    // The threads that decode are started by the first decoding; what each of them keeps is not a decoding's.
    {
        const TexturePtr first = textures::load(folder.write("first.png", png({PNG_COLOR_TYPE_RGB, 8, {0, 0, 0}}, 1)));
        int held = 0;
        first->pixels(0, held);
        textures::finishDecodes();
    }
    resetPeak();
    const std::size_t before = resident("VmRSS");
    int held = 0;
    for (const TexturePtr& texture : queued) EXPECT_EQ(texture->pixels(7, held), nullptr);
    textures::finishDecodes();
    if (const auto most = peakOf(textures::largerShare())) {
        EXPECT_LE(resident("VmHWM") - before, *most);
    }
    for (const TexturePtr& texture : queued) EXPECT_TRUE(isRed(shown(*texture, 7)));
}

TEST_F(DecodingTest, ADecodingTakesNoMoreThanItsShareWhateverTheHeaderClaims) {
    struct Case {
        const char* kind;
        Bytes file;
        int halvings;
        /// For a sound picture, the middles of its quarters: top left, top right, bottom left, bottom right.
        std::vector<Color> shows = {};
        std::size_t share = textures::usualShare();
    };
    const Bytes large = jpeg(Jpeg::progressive, largest, largest);
    std::vector<Case> cases{
        {"a PNG of the largest side shown as an avatar", largePng(largest), 5},
        {"a PNG whose header claims the largest side, shown whole",
         withPngSides(png({PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0}}, 1), largest, largest), 0},
        {"an interlaced PNG whose header claims the largest side, shown whole",
         withPngSides(png({PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 0}, {}, {}, true}, 1), largest, largest), 0},
        {"a JPEG whose header claims the largest side, shown whole", withSides(jpeg(Jpeg::baseline), largest, largest),
         0},
        {"a progressive JPEG whose header claims the largest side, shown whole",
         withSides(jpeg(Jpeg::progressive), largest, largest), 0},
        {"a progressive JPEG of the largest side cut short in its first scan, shown whole", cutInFirstScan(large, 1000),
         0},
        {"a progressive JPEG of the largest side shown as an avatar", large, 5, {}, textures::largerShare()},
        {"a lossy WebP whose header claims the largest side, shown whole",
         withWebpSides(quartersWebp(32, 16), largest, largest), 0},
        {"a GIF whose header claims the largest side, shown whole",
         [] {
             // As the screen's and the frame's.
             const Bytes twoSides{char(largest), char(largest >> 8), char(largest), char(largest >> 8)};
             Bytes file = quartersGif({32, 16});
             return file.replace(6, 4, twoSides).replace(38, 4, twoSides);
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
            {"a compressed BMP whose header claims 1500 x 1500 pixels, shown as an avatar", compressedBmp(1500, 1500),
             5},
            {"an interlaced PNG of the largest side shown as an avatar",
             quartersPng(largest, largest, true),
             5,
             {red, green, blue, white}},
            {"an interlaced portrait PNG of 1500 x 1000 pixels in the photo viewer",
             quartersPng(1500, 1000, true, 6),
             1,
             {blue, red, white, green}},
            {"a lossy portrait WebP of 1500 x 1000 pixels on the photo wall",
             quartersWebp(1500, 1000, 6),
             2,
             {blue, red, white, green}},
            {"a GIF of 1024 x 1024 pixels shown as an avatar", quartersGif({1024, 1024}), 5, {red, green, blue, white}},
            {"an interlaced GIF of 1000 x 750 pixels in the photo viewer",
             quartersGif({1000, 750, true}),
             1,
             {red, green, blue, white}},
            {"a BMP of 1000 x 750 pixels in the photo viewer", quartersBmp(1000, 750, 4), 1, {red, green, blue, white}},
            {"a lossless WebP of 1000 x 1000 pixels in the photo viewer",
             quartersWebp(1000, 1000, 1, true),
             1,
             {red, green, blue, white}},
        });
#endif
    // The decoders' own first allocations are not a decoding's.
    const TexturePtr first = textures::load(folder.write("first.jpg", jpeg(Jpeg::progressive)));
    int held = 0;
    first->pixels(0, held);
    textures::finishDecodes();
    for (int i = 0; const auto& [kind, file, halvings, shows, share] : cases) {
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
        if (const auto most = peakOf(share)) {
            EXPECT_LE(resident("VmHWM") - before, *most + given);
        }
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

TEST_F(DecodingTest, ADecodingThatNeedsTheLargerShareRunsAloneAndThoseQueuedAroundItStillComeIn) {
    const Bytes large = jpeg(Jpeg::progressive, largest, largest), small = png({PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}, 1);
    std::vector<TexturePtr> queued;
    for (int i = 0; i < 7; ++i) {
        queued.push_back(textures::load(folder.write(std::to_string(i) + ".jpg", i % 3 == 1 ? large : small)));
        ASSERT_NE(queued.back(), nullptr);
    }
    // Two at once would take twice the larger share.
    decodeWithinTheLargerShare(queued);
}

TEST_F(DecodingTest, DecodingsSideBySideTakeNoMoreThanOneThatRunsAlone) {
    // Progressive, each of nearly the usual share: the most that a decoding takes without running alone.
    constexpr int side = 1072;
    const Bytes file = jpeg(Jpeg::progressive, side, side);
    pictures::setDecodingThreads(8);
    std::vector<TexturePtr> queued;
    for (int i = 0; i < 8; ++i) {
        queued.push_back(textures::load(folder.write(std::to_string(i) + ".jpg", file)));
        ASSERT_NE(queued.back(), nullptr);
    }
    // However many threads decode, as many of these as run at once stay within the larger share.
    decodeWithinTheLargerShare(queued);
}

/// Whether the process holds the file open.
bool isOpen(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
    }
    return false;
}

/// Waits until `condition` holds, for longer than a slow machine takes for it; false if it never does.
bool waitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 12000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(DecodingTest, ADecodingThatWaitsToRunAloneIsSkippedWhenItsPictureGoesMeanwhile) {
    const std::string path = folder.write("1.jpg", jpeg(Jpeg::progressive, largest, largest));
    TexturePtr waiting = textures::load(path);
    ASSERT_NE(waiting, nullptr);
    testing::internal::CaptureStderr();
    {
        // Another decoding that runs alone holds its turn until the picture has gone, however slow the machine.
        const pictures::Turn running(true, textures::largerShare());
        int held = 0;
        waiting->pixels(7, held);
        // Its file is open once it waits for its turn.
        const bool opened = waitUntil([&] { return isOpen(path); });
        waiting.reset();
        textures::evict(path);
        ASSERT_TRUE(opened);
    }
    textures::finishDecodes();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("Decoding the picture " + path), std::string::npos) << log;
}

}  // namespace
}  // namespace engine
