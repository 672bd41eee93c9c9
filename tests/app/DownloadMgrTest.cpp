/*
 * Drives the download cache against the development server and checks the notices it posts, the
 * files in the writable folder and the requests that reached the server. A notice with the file's
 * name means that the picture is there, and one without a name that it could not be had. A picture
 * arrives in a file with _temp in its name, under which the index also notes its URL. Replacing
 * the cache object and calling init() plays a restart, as the index lives in the key-value store.
 */
#include "app/DownloadMgr.h"

#include <atomic>
#include <new>

#include "base/Deployment.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "tests/app/CoreTest.h"

using namespace testing;
namespace files = engine::files;

namespace {

/// While it is set, an allocation of the forms that give null gets nothing, as the PNG library's does when memory is
/// short.
std::atomic<bool> shortOfMemory{false};

}  // namespace

// Replaces the nothrow form for the whole program. The throwing form is untouched, so code that
// uses it still gets memory while the flag is set.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (shortOfMemory) return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

class DownloadMgrTest : public CoreTest {
protected:
    DownloadMgrTest() { listen("Ready"); }

    /// The URL of a new picture on the server, which is told from the others by its width.
    static std::string picture(int width) {
        // A width of 3 gives 31 zeros and a 3 as the name; widthOf() can later tell from the
        // stored file which URL it came from.
        const std::string path = format("pictures/%032d.png", width);
        engine::Image{width, 1, std::vector<std::uint8_t>(4 * width, 255)}.savePng(server().folder() + "/" + path);
        return deployment().apiUrl + path;
    }
    static float widthOf(const std::string& name) {
        const engine::TexturePtr texture = engine::textures::load(name);
        return texture ? texture->size().width : 0;
    }
    static std::size_t fetches() { return server().requests("pictures/*").root().size(); }

    bool fetch(const std::string& url, const std::string& name) {
        return cache->startDownload(url, files::writablePath(), name, "Ready", true);
    }

    std::unique_ptr<DownloadMgr> cache = std::make_unique<DownloadMgr>();
};

TEST_F(DownloadMgrTest, APictureIsFetchedOnceForAsLongAsItsFileIsThere) {
    const std::string name = "1|2024-05-06|p001.jpg";
    EXPECT_TRUE(fetch(picture(3), name));
    EXPECT_FALSE(fetch(picture(3), name));
    EXPECT_THAT(takeHeard(), IsEmpty());
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:" + name));
    EXPECT_EQ(widthOf(name), 3);

    cache = std::make_unique<DownloadMgr>();
    cache->init();
    fetch(picture(3), name);
    // The notice comes without settle(): the new object found the entry in the stored index and
    // the file on disk.
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:" + name));
    EXPECT_EQ(fetches(), 1u);

    files::remove(files::writablePath() + name);
    fetch(picture(3), name);
    EXPECT_THAT(takeHeard(), IsEmpty());
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:" + name));
    EXPECT_TRUE(files::exists(name));
}

TEST_F(DownloadMgrTest, ANewUrlSupersedesARunningDownloadButOnlyAPictureReplacesTheFile) {
    server().answer("pictures/*", R"("hold":true)");
    fetch(picture(4), "a.jpg");
    // Waits until the first request has reached the server, so that the second URL replaces a
    // download that is really running.
    server().requests("pictures/*", 1);
    fetch(picture(5), "a.jpg");
    settle();
    server().control("release");
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:a.jpg"));

    // Neither an error status nor a body that is no picture touches the stored file, which stays 5
    // wide, and no temporary file is left.
    for (const char* failure : {R"("status":404)", R"("body":"no picture")"}) {
        server().answer("pictures/*", failure);
        fetch(picture(6), "a.jpg");
        settle();
        EXPECT_THAT(takeHeard(), ElementsAre("Ready"));
        EXPECT_EQ(widthOf("a.jpg"), 5);
        EXPECT_FALSE(files::exists("a_temp.jpg"));
    }

    fetch(picture(6), "a.jpg");
    settle();
    EXPECT_EQ(widthOf("a.jpg"), 6);
}

TEST_F(DownloadMgrTest, UnsoundNamesAreRefused) {
    using namespace std::string_literals;
    // No extension, no stem, an empty extension, a path upwards, a backslash and an embedded NUL,
    // which the s suffix keeps inside the string.
    for (const std::string& name : {"photo"s, ".jpg"s, "photo."s, "../a.jpg"s, "a\\b.jpg"s, "a\0b.jpg"s}) {
        EXPECT_FALSE(fetch(picture(2), name)) << name;
    }
    EXPECT_FALSE(fetch("", "b.jpg"));
    EXPECT_TRUE(fetch(picture(2), "b.gif"));
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready"));
    EXPECT_FALSE(files::exists("b.gif"));
    EXPECT_EQ(fetches(), 1u);
}

TEST_F(DownloadMgrTest, AnImpossibleCountInTheIndexLosesNoEntry) {
    fetch(picture(7), "kept.jpg");
    settle();
    // Claims far more entries than the index holds. The entry of kept.jpg must still be found, and
    // added.jpg is fetched, which makes two fetches in all.
    engine::KeyValueStore::get().setInt("download", 2'000'000'000);
    engine::KeyValueStore::get().flush();
    cache = std::make_unique<DownloadMgr>();
    cache->init();
    takeHeard();

    fetch(picture(7), "kept.jpg");
    fetch(picture(8), "added.jpg");
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:kept.jpg", "Ready:added.jpg"));
    EXPECT_EQ(fetches(), 2u);
}

TEST_F(DownloadMgrTest, APictureKeepsOnePlaceInTheIndexHoweverOftenItsUrlChanges) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    const auto placesOf = [&store](const std::string& key) {
        int places = 0;
        for (int place = 1; place <= store.getInt("download"); ++place)
            places += store.getString(format("k_%d", place)) == key;
        return places;
    };
    fetch(picture(20), "b.jpg");
    for (int width = 10; width < 20; ++width) {
        fetch(picture(width), "a.jpg");
        settle();
    }
    EXPECT_EQ(placesOf("a_temp.jpg"), 1);
    EXPECT_EQ(placesOf("b_temp.jpg"), 1);
    EXPECT_EQ(widthOf("a.jpg"), 19);

    // An index that gave a name several places, and one that it left empty, is folded at the next start.
    const int count = store.getInt("download");
    // Adds a_temp.jpg at count + 1 and count + 3 and an empty place between them; init() must
    // bring the count back and drop the surplus.
    for (int place = count + 1; place <= count + 3; ++place) {
        store.setString(format("k_%d", place), place == count + 2 ? "" : "a_temp.jpg");
    }
    store.setInt("download", count + 3);
    cache = std::make_unique<DownloadMgr>();
    cache->init();
    EXPECT_EQ(placesOf("a_temp.jpg"), 1);
    EXPECT_EQ(store.getInt("download"), count);
    EXPECT_FALSE(store.has(format("k_%d", count + 1)));
    takeHeard();
    fetch(picture(19), "a.jpg");
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:a.jpg"));
    // One fetch for b.jpg and ten for a.jpg; the last request was answered from the index.
    EXPECT_EQ(fetches(), 11u);
}

TEST_F(DownloadMgrTest, APicturePastTheLimitsIsNeitherKeptNorFetchedAgain) {
    // Only the header of a 24000 x 24000 PNG, which is all that may be read of it.
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // 16 bytes up to the end of IHDR, 8 of size and 9 of the rest make 33. The lengths are given
    // because the texts contain NUL, at which a plain literal would end.
    const std::string bomb = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + bigEndian(24000) + bigEndian(24000) +
                             std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    const std::string path = format("pictures/%032d.png", 0);
    files::writeAtomically(server().folder() + "/" + path, bomb);
    const std::string url = deployment().apiUrl + path;

    testing::internal::CaptureStderr();
    fetch(url, "coach_9.jpg");
    settle();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("coach_9_temp.jpg of 24000 x 24000 pixels"));
    EXPECT_THAT(takeHeard(), ElementsAre("Ready"));
    EXPECT_FALSE(files::exists("coach_9.jpg"));
    EXPECT_FALSE(files::exists("coach_9_temp.jpg"));
    // The URL is remembered as too large, so asking again brings neither a request nor a notice; a
    // new URL for the same name is tried below.
    fetch(url, "coach_9.jpg");
    settle();
    EXPECT_THAT(takeHeard(), IsEmpty());
    EXPECT_EQ(fetches(), 1u);
    fetch(picture(9), "coach_9.jpg");
    settle();
    EXPECT_EQ(widthOf("coach_9.jpg"), 9);

    // One stored before the limits were checked goes at its first sight.
    files::writeAtomically(files::writablePath() + "coach_8.jpg", bomb);
    EXPECT_EQ(engine::textures::load("coach_8.jpg"), nullptr);
    EXPECT_FALSE(files::exists("coach_8.jpg"));
}

TEST_F(DownloadMgrTest, APictureThatDoesNotDecodeIsNeitherKeptNorIndexedAndIsFetchedAgainWhenNextAskedFor) {
    // Both are past the size that a header alone could vouch for.
    const std::string whole = server().folder() + "/pictures/whole.png";
    engine::Image noise{1100, 1100, std::vector<std::uint8_t>(4 * 1100 * 1100)};
    for (std::size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
    ASSERT_TRUE(noise.savePng(whole));
    const std::string sound = files::read(whole).value();
    // The second case keeps bytes 0 to 15 and 24 to 32 of the sound file and puts 8192 (0x2000) in
    // for width and height.
    const struct {
        const char* kind;
        std::string file;
    } cases[]{
        {"cut off halfway", sound.substr(0, sound.size() / 2)},
        {"a header of 8192 x 8192 pixels and nothing more",
         sound.substr(0, 16) + std::string("\0\0\x20\0\0\0\x20\0", 8) + sound.substr(24, 9)},
    };
    for (const auto& [kind, file] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = format("pictures/broken%zu.png", file.size());
        files::writeAtomically(server().folder() + "/" + path, file);
        const std::size_t before = fetches();
        // Unlike a picture past the limits, a broken one is not remembered: each of the two visits
        // makes a request and posts a failure.
        for (int visit = 1; visit <= 2; ++visit) {
            fetch(deployment().apiUrl + path, "coach_7.jpg");
            settle();
            EXPECT_THAT(takeHeard(), ElementsAre("Ready"));
            EXPECT_FALSE(files::exists("coach_7.jpg"));
            EXPECT_FALSE(files::exists("coach_7_temp.jpg"));
            EXPECT_EQ(engine::KeyValueStore::get().getString("coach_7_temp.jpg"), "");
            EXPECT_EQ(fetches(), before + visit);
        }
    }
}

TEST_F(DownloadMgrTest, APictureThatCannotBeJudgedForWantOfMemoryIsKeptAndJudgedAgainWhenNextAskedFor) {
    const std::string before = picture(3), after = picture(4);
    fetch(before, "coach_5.jpg");
    settle();
    takeHeard();

    // Set across settle(), during which the picture is judged. Running out of memory says nothing
    // about the file, so the temporary file stays and the index still names the old URL.
    shortOfMemory = true;
    fetch(after, "coach_5.jpg");
    settle();
    shortOfMemory = false;
    EXPECT_THAT(takeHeard(), ElementsAre("Ready"));
    EXPECT_EQ(widthOf("coach_5.jpg"), 3);
    EXPECT_TRUE(files::exists("coach_5_temp.jpg"));
    EXPECT_EQ(engine::KeyValueStore::get().getString("coach_5_temp.jpg"), before);

    fetch(after, "coach_5.jpg");
    settle();
    EXPECT_THAT(takeHeard(), ElementsAre("Ready:coach_5.jpg"));
    EXPECT_EQ(widthOf("coach_5.jpg"), 4);
    EXPECT_EQ(engine::KeyValueStore::get().getString("coach_5_temp.jpg"), after);
    // One fetch for each URL: the second request for the new one judged the kept temporary file
    // instead of fetching it again.
    EXPECT_EQ(fetches(), 2u);
}
