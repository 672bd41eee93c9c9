/*
 * Runs the settings store, the file helpers and the downloader against real files in temporary
 * folders, and checks both what a reader gets back and what is left on the disk. Where a store's
 * file matters, a second KeyValueStore is opened on the same path, so that the answer comes from
 * the file and not from the first one's memory. Writes finish on a thread of their own and
 * troubles are reported through the stage's queue, so Listener waits for the one and then runs the
 * other before it answers. The exit tests use child processes, since they judge how a process
 * ends.
 */
#include <gmock/gmock.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Downloader.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"
#include "tests/support/Children.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Trouble = KeyValueStore::Trouble;

/// What a store's listener has heard, once the writer and the main thread's queue are done.
class Listener {
public:
    explicit Listener(KeyValueStore& store) {
        store.onTrouble([this](Trouble trouble) { heard_.push_back(trouble); });
    }

    // The order matters: a write fails on the writer's thread, and its report then waits in the
    // queue. Running the queue first would miss a report that the writer had yet to post.
    const std::vector<Trouble>& heard() {
        files::waitForWrites();
        Stage::get().runQueuedFunctions();
        return heard_;
    }

private:
    std::vector<Trouble> heard_;
};

TEST(KeyValueStoreTest, ValuesSurviveAndAnyCutOfTheFileGivesAnEmptyStore) {
    TempFolder folder;
    // Holds a line break and what looks like a record and the end mark, and serves as key and as
    // value. A reader has to go by the byte count before each text; one that looked for line ends
    // would stop too early.
    const std::string awkward = "两行\n3:end\n";
    KeyValueStore store(folder.path("store"));
    store.setString(awkward, awkward);
    // Past the largest 32-bit int, 2,147,483,647, so getInt below has to give its fallback of -1
    // and not a number with its upper bits cut off.
    store.setInt("stamp", 5'000'000'000);
    store.setDouble("calories", 0.1);
    ASSERT_TRUE(store.flush());

    const KeyValueStore again(folder.path("store"));
    EXPECT_EQ(again.getString(awkward), awkward);
    EXPECT_EQ(again.getInt64("stamp"), 5'000'000'000);
    EXPECT_EQ(again.getInt("stamp", -1), -1);
    EXPECT_EQ(again.getDouble("calories"), 0.1);

    const std::string whole = folder.read("store");
    // Tries each proper prefix, from no bytes at all to the whole file less its last byte. Even
    // that one has to be refused, or a cut file could pass for a complete one with fewer values.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(KeyValueStore(folder.write("cut", whole.substr(0, length))).has("calories")) << length;
    }
}

TEST(KeyValueStoreTest, AValueThatIsNoNumberReadsAsTheFallback) {
    // A file is anybody's: a stamp written as "nan" must not become a clock's undefined second.
    TempFolder folder;
    KeyValueStore store(folder.path("store"));
    // strtod would take several of these: "0x10" as 16, "3 kcal" as 3 and "1e999" as infinity. The
    // store has to want a finite decimal number that fills the whole text, and both getters have
    // to refuse these alike.
    for (const char* text : {"nan", "-nan", "inf", "-inf", "infinity", "1e999", "", "0x10", "3 kcal"}) {
        store.setString("value", text);
        EXPECT_EQ(store.getDouble("value", 7), 7) << text;
        EXPECT_EQ(store.getInt("value", 7), 7) << text;
    }
    store.setString("value", "-2.5e3");
    EXPECT_EQ(store.getDouble("value", 7), -2500);
}

TEST(KeyValueStoreTest, ValuesSetInABatchReachTheFileTogether) {
    TempFolder folder;
    KeyValueStore store(folder.path("store"));
    store.setString("shop", "1");
    store.flush();
    {
        // While a batch is open, flush leaves the file alone. The end of the inner batch must not
        // write either, as the outer one is still open: the reader after it finds shop "1" and not
        // "2".
        const KeyValueStore::Batch outer(store);
        store.setString("shop", "2");
        store.flush();
        {
            const KeyValueStore::Batch inner(store);
            store.setString("name", "西湖店");
            store.flush();
        }
        EXPECT_EQ(KeyValueStore(folder.path("store")).getString("shop"), "1");
    }
    // No flush stands between the block and this reader, so the end of the outermost batch has to
    // hand over the write by itself.
    const KeyValueStore again(folder.path("store"));
    EXPECT_EQ(again.getString("shop"), "2");
    EXPECT_EQ(again.getString("name"), "西湖店");
}

TEST(KeyValueStoreTest, AFolderThatFailsKeepsTheValuesInMemoryUntilItComesBack) {
    TempFolder folder;
    const std::string data = folder.path("data");
    std::filesystem::create_directory(data);
    KeyValueStore store(data + "/store");
    store.setString("download", "0");
    ASSERT_TRUE(store.flush());
    files::waitForWrites();

    Listener listener(store);
    std::filesystem::rename(data, folder.path("gone"));
    testing::internal::CaptureStderr();
    // The first value is set once: only the writer's own tries can bring it to the disk.
    store.setString("k_1", "avatar.jpg");
    store.flush();
    files::waitForWrites();
    // Nothing was set since the last flush, yet the answer is false: it tells whether the values
    // have reached the disk, not whether there was something new to write.
    EXPECT_FALSE(store.flush());
    for (int second = 1; second <= 3; ++second) {
        store.setInt("G_AllTime", second);
        EXPECT_FALSE(store.flush());
        files::waitForWrites();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    EXPECT_EQ(store.getString("k_1"), "avatar.jpg");
    const std::string failures = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(failures, '\n'), 1) << failures;
    EXPECT_NE(failures.find("No such file or directory"), std::string::npos) << failures;
    EXPECT_EQ(listener.heard(), std::vector{Trouble::cannotWrite});

    std::filesystem::rename(folder.path("gone"), data);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!store.flush() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    files::waitForWrites();
    const KeyValueStore again(data + "/store");
    EXPECT_EQ(again.getString("k_1"), "avatar.jpg");
    EXPECT_EQ(again.getInt("G_AllTime"), 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(listener.heard().size(), 1u);
}

/// The store of a running class, at its start and a second later, and then the class's end, each in a write of its
/// own. A new store writes its file first, and then the one beside it and its own by turns, so that the end goes to
/// its file again; `beforeEnd` is done to that file before the end is written.
void classThenEnd(const std::string& path, const std::function<void(const std::string&)>& beforeEnd = {}) {
    KeyValueStore store(path);
    store.setString("ReceiveConnectName", "HR-1001");
    store.setInt("G_CourseID", 34);
    store.setInt("G_ActionType", 1);
    store.flush();
    store.setInt("G_AllTime", 1);
    store.flush();
    files::waitForWrites();
    if (beforeEnd) beforeEnd(path);
    // The third write. The file at path gets G_CourseID 0, while path.2 keeps the second write
    // with 34 and G_AllTime 1. So damage to path brings back 34, and damage to path.2 leaves 0.
    store.setInt("G_CourseID", 0);
    store.setInt("G_ActionType", 0);
    store.flush();
    files::waitForWrites();
}

/// The first length of the values, one too large.
void lengthOffByOne(const std::string& path) {
    std::string content;
    std::getline(std::ifstream(path), content, '\0');
    // Skips the header line, so its generation and checksum stay as they were. The number before
    // the first colon goes up by one, as 18:ReceiveConnectName would become 19:ReceiveConnectName;
    // it may also grow a digit, as from 9 to 10.
    const std::size_t line = content.find('\n') + 1;
    const std::size_t colon = content.find(':', line);
    content.replace(line, colon - line, std::to_string(std::stoi(content.substr(line, colon - line)) + 1));
    std::ofstream(path, std::ios::binary) << content;
}

/// The last value's line end and the end mark gone.
void cutShort(const std::string& path) {
    // Five bytes are a line break, "end" and a line break. The header stays whole, so the file
    // still tells which write it was.
    fs::resize_file(path, fs::file_size(path) - 5);
}

void junk(const std::string& path) {
    std::string bytes(4096, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    std::ofstream(path, std::ios::binary) << bytes;
}

void folderInItsPlace(const std::string& path) {
    fs::remove(path);
    fs::create_directory(path);
}

/// A folder that holds something: no file is renamed over it.
void unwritable(const std::string& path) {
    fs::remove(path);
    fs::create_directories(path + "/kept");
}

/// A whole store of the kind that has no header, with a value of 200 MB of zeros, in a sparse file.
void hugeOldStore(const std::string& path) {
    // 200 << 20 is 209,715,200. The append mode below keeps the last stream from emptying the file
    // that resize_file has just extended. Each length in the file is right, so what the store
    // refuses is its size.
    constexpr std::uintmax_t valueBytes = 200 << 20;
    const std::string head = "1:k\n" + std::to_string(valueBytes) + ':';
    std::ofstream(path, std::ios::binary) << head;
    fs::resize_file(path, head.size() + valueBytes);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\nend\n";
}

const std::string oldStore = "18:ReceiveConnectName\n7:HR-1001\n12:G_ActionType\n1:1\n10:G_CourseID\n2:34\nend\n";

TEST(KeyValueStoreTest, ADamagedOrUnwritableFileLosesAtMostTheLastWriteAndIsKeptAside) {
    // These makers return the function that lays the files. The damage is captured by value, since
    // the maker's own parameter is gone by the time a case runs.
    const auto both = [](auto damage) {
        return [damage](const std::string& path) {
            classThenEnd(path);
            damage(path);
            damage(path + ".2");
        };
    };
    const auto newest = [](auto damage) {
        return [damage](const std::string& path) {
            classThenEnd(path);
            damage(path);
        };
    };
    const auto older = [](auto damage) {
        return [damage](const std::string& path) {
            classThenEnd(path);
            damage(path + ".2");
        };
    };
    // The old file, and the first write of this version beside it.
    const auto afterAnOldFile = [](auto damage) {
        return [damage](const std::string& path) {
            std::ofstream(path) << oldStore;
            KeyValueStore store(path);
            store.setInt("G_AllTime", 1);
            store.flush();
            files::waitForWrites();
            damage(path + ".2");
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::string& path)> lay;
        // -1 for none: the store is empty.
        int course;
        // Whether valuesLost is reported. For a damaged older file it hangs on the header: with a
        // length off by one or a cut end, the generation can still be read and is the earlier one,
        // so nothing later is gone. Junk or a folder gives no generation, so a later write may
        // have been in it.
        bool lost;
        std::vector<std::string> asides;
    } cases[] = {
        {"nothing damaged", [](const std::string& path) { classThenEnd(path); }, 0, false, {}},
        {"a length off by one", newest(lengthOffByOne), 34, true, {".unreadable"}},
        {"4 KB of junk", newest(junk), 34, true, {".unreadable"}},
        {"a folder in its place", newest(folderInItsPlace), 34, true, {".unreadable"}},
        {"a file that cannot be replaced",
         [](const std::string& path) { classThenEnd(path, unwritable); },
         0,
         true,
         {".unreadable"}},
        {"both damaged", both(junk), -1, true, {".unreadable", ".2.unreadable"}},
        {"200 MB", hugeOldStore, -1, true, {".unreadable"}},
        {"an old file without a header",
         [](const std::string& path) { std::ofstream(path) << oldStore; },
         34,
         false,
         {}},
        // Whether the damaged file could have held a later write than the whole one.
        {"the older file's length off by one", older(lengthOffByOne), 0, false, {".2.unreadable"}},
        {"the older file cut short", older(cutShort), 0, false, {".2.unreadable"}},
        {"the older file 4 KB of junk", older(junk), 0, true, {".2.unreadable"}},
        {"a folder in the older file's place", older(folderInItsPlace), 0, true, {".2.unreadable"}},
        {"a later file beside an old one, damaged", afterAnOldFile(lengthOffByOne), 34, true, {".2.unreadable"}},
    };
    for (const auto& [name, lay, course, lost, asides] : cases) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const std::string path = folder.path("values.store");
        lay(path);
        // What lies in the place of each file that is to be kept aside.
        std::vector<std::pair<fs::file_type, std::uintmax_t>> damaged;
        // Measured before the store is opened, since opening it moves the damaged files. For
        // ".2.unreadable" the part before the suffix is ".2", which gives path.2; for
        // ".unreadable" nothing is left of it, which gives path itself.
        for (const std::string& aside : asides) {
            const fs::path place = path + aside.substr(0, aside.rfind(".unreadable"));
            damaged.emplace_back(fs::status(place).type(), fs::is_regular_file(place) ? fs::file_size(place) : 0);
        }

        KeyValueStore again(path);
        Listener listener(again);
        EXPECT_EQ(again.getInt("G_CourseID", -1), course);
        EXPECT_EQ(again.getString("ReceiveConnectName"), course < 0 ? "" : "HR-1001");
        EXPECT_EQ(listener.heard(), lost ? std::vector{Trouble::valuesLost} : std::vector<Trouble>{});
        for (std::size_t i = 0; i < asides.size(); ++i) {
            const fs::path kept = path + asides[i];
            EXPECT_EQ(fs::status(kept).type(), damaged[i].first) << kept;
            if (fs::is_regular_file(kept)) {
                EXPECT_EQ(fs::file_size(kept), damaged[i].second) << kept;
            }
        }

        // The places of the damaged files take the next writes.
        for (int write = 1; write <= 2; ++write) {
            // Two writes, because the store uses its two files by turns: between them, both places
            // are shown to take a write again.
            again.setInt("after", write);
            EXPECT_TRUE(again.flush());
            const KeyValueStore third(path);
            EXPECT_EQ(third.getInt("after"), write);
            EXPECT_EQ(third.getInt("G_CourseID", -1), course);
        }
        EXPECT_EQ(listener.heard().size(), lost ? 1u : 0u);
    }
}

TEST(KeyValueStoreTest, EachWriteKeepsTheOneBeforeItInTheOtherFile) {
    const TempFolder folder;
    folder.write("values.store", "1:n\n1:0\nend\n");
    KeyValueStore store(folder.path("values.store"));
    for (int write = 1; write <= 4; ++write) {
        store.setInt("n", write);
        store.flush();
        files::waitForWrites();
        std::multiset<int> held;
        for (const char* name : {"values.store", "values.store.2"}) {
            const TempFolder alone;
            // Each file is read alone, in a folder of its own and under the first file's name,
            // since a store opened in the shared folder would find both. After write 1 the two
            // hold 0, from the old file, and 1.
            fs::copy_file(folder.path(name), alone.path("values.store"));
            held.insert(KeyValueStore(alone.path("values.store")).getInt("n", -1));
        }
        EXPECT_EQ(held, (std::multiset{write - 1, write})) << write;
    }
}

TEST(KeyValueStoreTest, TheNewestWriteWinsPastTheLargestGeneration) {
    const TempFolder folder;
    // This is 2^64 - 2, so the first write can still count up to 2^64 - 1, and the second has no
    // larger 64-bit number to take. A plain comparison with a count that wrapped to 0 would prefer
    // the older file.
    const std::string counted = "values 18446744073709551614 ";
    const std::string body = "1:n\n1:0\nend\n";
    const auto bytes = [](const std::string& text) { return reinterpret_cast<const Bytef*>(text.data()); };
    char sum[16];
    // zlib's crc32 takes the sum so far as its first argument, so this is the checksum of the
    // header text, with its trailing space, followed by the body. It is written as eight
    // lower-case hex digits, and the line break after it is not summed.
    std::snprintf(sum, sizeof sum, "%08lx", crc32(crc32(0, bytes(counted), counted.size()), bytes(body), body.size()));
    folder.write("values.store", counted + sum + "\n" + body);

    KeyValueStore store(folder.path("values.store"));
    ASSERT_EQ(store.getInt("n", -1), 0);
    for (int write = 1; write <= 4; ++write) {
        store.setInt("n", write);
        store.flush();
        files::waitForWrites();
        EXPECT_EQ(KeyValueStore(folder.path("values.store")).getInt("n", -1), write) << write;
    }
}

TEST(KeyValueStoreTest, AValueThatWouldMakeTheFileTooLargeToReadBackIsRefused) {
    const TempFolder folder;
    KeyValueStore store(folder.path("values.store"));
    // A refusal shows by getString giving a value of another size. The search below asks for sizes
    // above the last one taken, so a value kept from before is not mistaken for the new one.
    const auto accepted = [&store](std::size_t bytes) {
        store.setString("G_UnsentUploads", std::string(bytes, '7'));
        return store.getString("G_UnsentUploads").size() == bytes;
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(accepted(KeyValueStore::maxFileBytes));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_NE(said.find("G_UnsentUploads"), std::string::npos) << said;

    // The largest value that it takes is read back.
    std::size_t taken = 0;
    std::size_t refused = KeyValueStore::maxFileBytes;
    testing::internal::CaptureStderr();
    // Bisection: taken is the 0 it starts from or a size that was accepted, and refused is one
    // that was not. The gap is halved until the two are neighbours, and then taken is the largest
    // size that fits.
    while (refused - taken > 1) {
        const std::size_t middle = taken + (refused - taken) / 2;
        (accepted(middle) ? taken : refused) = middle;
    }
    testing::internal::GetCapturedStderr();
    // The last probe may have been a refused one, so the largest size is set once more before the
    // flush.
    ASSERT_TRUE(accepted(taken));
    EXPECT_GT(taken, KeyValueStore::maxFileBytes - 100);
    store.flush();
    EXPECT_EQ(KeyValueStore(folder.path("values.store")).getString("G_UnsentUploads").size(), taken);
}

TEST(FilesTest, AWriteReplacesALinkAndNeverWritesThroughOne) {
    const TempFolder folder;
    const TempFolder outside;
    const std::string target = outside.write("target", "outside");
    // "file.new" is a link under a name that a temporary file might use, "file" one at the
    // destination itself. The link's name doubles as the content, so each round can tell its own
    // write.
    for (const char* link : {"file.new", "file"}) {
        std::filesystem::remove(folder.path("file"));
        std::filesystem::create_symlink(target, folder.path(link));
        EXPECT_TRUE(files::writeAtomically(folder.path("file"), link));
        EXPECT_EQ(folder.read("file"), link);
        EXPECT_FALSE(std::filesystem::is_symlink(folder.path("file")));
        EXPECT_EQ(outside.read("target"), "outside");
    }
}

TEST(FilesTest, AFileKeptAsideTakesItsCompanionsToTheFirstNameThatNoneOfThemHasTaken) {
    const TempFolder folder;
    folder.write("db", "first");
    folder.write("db-wal", "its journal");
    EXPECT_EQ(files::keepAside(folder.path("db"), {"-wal", "-shm"}), folder.path("db.unreadable"));

    // The journal of the one before holds the next name.
    folder.write("db", "second");
    folder.write("db-shm", "its index");
    folder.write("db.unreadable-2-shm", "an index left alone");
    // "db.unreadable" is taken, and for "-2" a single companion's name is, which rules out that
    // number for the whole group.
    EXPECT_EQ(files::keepAside(folder.path("db"), {"-wal", "-shm"}), folder.path("db.unreadable-3"));

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string() + " " + folder.read(entry.path().filename().string()));
    }
    EXPECT_THAT(names, testing::ElementsAre("db.unreadable first", "db.unreadable-2-shm an index left alone",
                                            "db.unreadable-3 second", "db.unreadable-3-shm its index",
                                            "db.unreadable-wal its journal"));
}

TEST(FilesTest, LaterWritesKeepTheLatestAndLeaveNoOtherFile) {
    const TempFolder folder;
    for (int value = 1; value <= 100; ++value) files::writeLater(folder.path("file"), std::to_string(value));
    files::writeLater(folder.path("other"), "other");
    files::waitForWrites();
    EXPECT_EQ(folder.read("file"), "100");
    EXPECT_EQ(folder.read("other"), "other");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

/// How many descriptors of this process lead to the file that stood at the path before it was replaced.
int heldAfterReplacement(const std::string& path) {
    int held = 0;
    // On Linux each entry here is a link to what a descriptor has open, and the kernel adds "
    // (deleted)" once that file has lost its name. The error is collected because a descriptor may
    // be closed between listing and reading; the empty path returned then matches nothing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        held += std::filesystem::read_symlink(entry.path(), error) == path + " (deleted)";
    }
    return held;
}

TEST(FilesTest, AReplacedFileIsLetGoOfOnceTheWriterIsDoneAndNoLinkIsFollowed) {
    const TempFolder folder;
    const TempFolder outside;
    const std::string target = outside.write("target", "outside");
    std::filesystem::create_symlink(target, folder.path("link"));
    for (const char* name : {"kept", "link", "none"}) {
        SCOPED_TRACE(name);
        if (name == std::string("kept")) folder.write(name, std::string(1 << 20, 'o'));
        const std::string to = folder.path(name);
        EXPECT_TRUE(files::replace(folder.write("new", "new"), to));
        EXPECT_EQ(folder.read(name), "new");
        EXPECT_FALSE(files::exists(folder.path("new")));
        // The writer thread lets go of it: freeing a large file's blocks is its, not the caller's.
        files::waitForWrites();
        EXPECT_EQ(heldAfterReplacement(to), 0);
    }
    EXPECT_EQ(outside.read("target"), "outside");
}

TEST(FilesTest, OnlyTheFilesThatAKillLeftHalfWrittenAreRemoved) {
    const TempFolder folder;
    // A leftover is a name of at least one character, then ".new." or ".part.", then eight
    // lower-case letters or digits at the very end. The others break one of these: seven or nine
    // characters, capitals, another word, no name in front, or something behind.
    const struct {
        const char* name;
        bool leftover;
    } cases[] = {
        {"values.store.new.abcd1234", true},
        {"a.jpg.part.0a1b2c3d", true},
        {"values.store", false},
        {"a.new.abcd123", false},
        {"a.new.abcd12345", false},
        {"a.new.ABCD1234", false},
        {"a.old.abcd1234", false},
        {".new.abcd1234", false},
        {"a.new.abcd1234.jpg", false},
    };
    for (const auto& [name, leftover] : cases) folder.write(name, "x");
    std::filesystem::create_directory(folder.path("d.new.abcd1234"));
    files::removeLeftovers(folder.path());
    for (const auto& [name, leftover] : cases) EXPECT_NE(std::filesystem::exists(folder.path(name)), leftover) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("d.new.abcd1234")));
}

class DownloaderTest : public StageTest {
protected:
    DownloaderTest() { Downloader::setCaFile(server.caFile()); }

    void start(const std::string& url) { downloader.start({"picture", url, folder.path("picture")}); }
    // Steps the stage itself, as no main loop runs during a test to deliver the results. The
    // checks after it count on pendingCount reaching zero no earlier than the callback has run.
    void settle() {
        while (Downloader::pendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            stage.step();
        }
    }

    HttpsServer server;
    TempFolder folder;
    std::string heard;
    // Declared last and so destroyed first, while the string that its callbacks write to still
    // exists.
    Downloader downloader{[this](const auto&) { heard += "success "; },
                          [this](const auto&, const auto&) { heard += "error "; }};
};

TEST_F(DownloaderTest, AFailureIsReportedAndLeavesNoFile) {
    const std::string urls[] = {server.url("status/404"),    server.url("half"), server.url("echo", "localhost"),
                                "file://" + server.caFile(), "no address",       server.url("to-http/status/200"),
                                server.url("big/33")};
    for (const std::string& url : urls) {
        heard.clear();
        start(url);
        settle();
        EXPECT_EQ(heard, "error ") << url;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << url;
    }
}

TEST_F(DownloaderTest, APartFileIsNeverWrittenThroughALink) {
    const TempFolder outside;
    const std::string target = outside.write("target", "outside");
    // The links stand under a hundred numbered part names. Had the download written to one of
    // them, the body would have gone through to the target, whose text is compared at the end.
    for (int serial = 1; serial <= 100; ++serial) {
        std::filesystem::create_symlink(target, folder.path("picture.part" + std::to_string(serial)));
    }
    start(server.url("status/200"));
    settle();
    EXPECT_EQ(heard, "success ");
    EXPECT_EQ(folder.read("picture"), "status");
    EXPECT_EQ(outside.read("target"), "outside");
}

TEST_F(DownloaderTest, ANewDownloadSupersedesARunningOne) {
    start(server.url("hang"));
    // Without this wait the second start might come before the first transfer is under way, and
    // nothing running would be superseded.
    server.waitUntilHanging();
    start(server.url("status/200"));
    settle();
    EXPECT_EQ(heard, "success ");
    EXPECT_EQ(folder.read("picture"), "status");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// The launcher digests and the settings store deciphers before the first transfer. If that first set-up of the TLS
// library registered its teardown, an exit would tear it down under a transfer that is still running.
TEST(ExitGuardTest, NoSetUpOfTheTlsLibraryTearsItDownAtExit) {
    // This style runs the binary afresh for the child, so the OpenSSL state that it meets is its
    // own and not one inherited from earlier tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers run in reverse order, so the one registered first here runs after OpenSSL's
    // own, if there is one. After a teardown OPENSSL_init_crypto returns 0 and the child ends with
    // 4; otherwise it returns 1 and the child ends with 3. _Exit replaces the 0 given to
    // std::exit.
    const auto digestThenExit = [] {
        // Runs after any exit handler registered later than itself.
        std::atexit([] { std::_Exit(OPENSSL_init_crypto(0, nullptr) == 1 ? 3 : 4); });
        unsigned char md5[EVP_MAX_MD_SIZE];
        EVP_Digest("picture", 7, md5, nullptr, EVP_md5(), nullptr);
        std::exit(0);
    };
    EXPECT_EXIT(digestThenExit(), testing::ExitedWithCode(3), "");
}

// Each child makes the first download of its process, as this one makes none, so that an exit meets libcurl and the
// TLS library being set up as well as in use; one digests first, as the app does before its first download. A fault
// here is a race: each moment is met often enough to catch one that strikes 1 run in 20, and the number of the child
// spreads the exits over the download.
TEST_F(DownloaderTest, AnExitAtAnyMomentOfTheFirstDownloadEndsWithItsCode) {
    using namespace std::chrono_literals;
    // A fault that strikes 1 run in 20 slips through 80 runs with a chance of 0.95^80, about 2 in
    // 100.
    constexpr int children = 80;
    constexpr int code = 3;
    const std::string picture = server.url("big/1");
    // Without drawing: the threads of a software driver do not live on in a child.
    const auto runQueuedFunctions = [this] {
        for (;;) {
            std::this_thread::sleep_for(1ms);
            stage.runQueuedFunctions();
        }
    };
    const auto digest = [] {
        unsigned char md5[EVP_MAX_MD_SIZE];
        EVP_Digest("picture", 7, md5, nullptr, EVP_md5(), nullptr);
    };
    std::vector<ExitMoment> cases = exitMomentsOf([&] { start(picture); }, code);
    const std::vector<ExitMoment> theirOwn = {
        {"while it runs, after a digest",
         [&](int number) {
             digest();
             start(picture);
             std::this_thread::sleep_for(number * 250us);
             std::exit(code);
         }},
        {"in its completion",
         [&](int) {
             // Exits on either outcome, as the case is about std::exit being called from inside a
             // callback. std::exit does not unwind the stack, so this object is still there while
             // the exit handlers run.
             Downloader exiting{[](const auto&) { std::exit(code); },
                                [](const auto&, const auto&) { std::exit(code); }};
             exiting.start({"picture", picture, folder.path("picture")});
             runQueuedFunctions();
         }},
        {"after it",
         [&](int) {
             start(picture);
             while (Downloader::pendingCount() > 0) {
                 std::this_thread::sleep_for(1ms);
                 stage.runQueuedFunctions();
             }
             // A child whose download failed must not pass for one that exited as expected, hence
             // the 1.
             std::exit(heard == "success " ? code : 1);
         }},
    };
    cases.insert(cases.end(), theirOwn.begin(), theirOwn.end());
    for (const auto& [moment, child] : cases) {
        // One pair for all 80 children: a single crash or other code would add a second entry and
        // lower this count.
        EXPECT_THAT(endingsOf(children, child),
                    testing::ElementsAre(testing::Pair("code " + std::to_string(code), children)))
            << moment;
    }
}

}  // namespace
}  // namespace engine
