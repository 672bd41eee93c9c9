// A decoding that runs out of memory is tried again after a pause, and says nothing of its file.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "platform/engine/pictures/Pool.h"
#include "tests/support/TempFolder.h"

namespace {

/// While they are not zero, an allocation of more bytes than these fails as a full memory fails: of the forms that
/// throw, and of those that give null, as the C libraries' allocations do.
std::atomic<std::size_t> mostBytes{0};
std::atomic<std::size_t> mostBytesWithoutThrowing{0};

void* allocate(std::size_t size, std::size_t alignment = 0, std::size_t most = mostBytesWithoutThrowing) {
    if (most != 0 && size > most) return nullptr;
    if (size == 0) size = 1;
    return alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void* memory = allocate(size, alignment, mostBytes);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

// Every form, so that what one form allocates another never frees.
void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, std::size_t(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace engine {
namespace {

/// The lines of the log that tell a failed decoding of the file.
int failuresLogged(const std::string& log, const std::string& path) {
    int count = 0;
    const std::string line = "Cannot decode the picture " + path;
    for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
}

/// Writes a white square PNG of that side.
void writePicture(const std::string& path, int side) {
    ASSERT_TRUE((Image{side, side, std::vector<std::uint8_t>(std::size_t(4) * side * side, 255)}.savePng(path)));
}

/// How short memory is: the largest allocation that succeeds of those that throw, and of those that give null; none
/// for 0.
struct Shortage {
    std::size_t most = 0;
    std::size_t mostWithoutThrowing = 0;
};

/// Memory is short while it lives.
class ShortMemory {
public:
    explicit ShortMemory(const Shortage& shortage) {
        mostBytes = shortage.most;
        mostBytesWithoutThrowing = shortage.mostWithoutThrowing;
    }
    ShortMemory(const ShortMemory&) = delete;
    ShortMemory& operator=(const ShortMemory&) = delete;
    ~ShortMemory() { end(); }

    void end() { mostBytes = mostBytesWithoutThrowing = 0; }
};

TEST(OutOfMemoryTest, ADecodingThatRunsOutOfMemoryIsTriedAgainAfterAPauseThatGrowsAndKeepsItsFile) {
    TempFolder folder;
    TempFolder own;
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    clock::simulate();
    const struct {
        const char* kind;
        /// In the writable folder, or of the app's own.
        bool downloaded;
        /// Its pixels, held whole, take 4 x side x side bytes.
        int side;
        /// While memory is short, the largest allocation that succeeds of those that throw, and of those that give
        /// null; none for 0.
        std::size_t most;
        std::size_t mostWithoutThrowing;
    } cases[]{
        {"a download whose decoding's own buffers do not fit", true, 2048, 8 << 20, 0},
        {"a download for which the PNG library gets no memory at all", true, 2048, 0, 1},
        {"a download for which the PNG library gets no memory for its rows", true, 2048, 0, 4 << 10},
        {"a large picture of the app's own, decoded early while memory is short", false, 2048, 8 << 20, 0},
        {"a small picture of the app's own, loaded while memory is short", false, 1024, 2 << 20, 0},
    };
    for (int i = 0; const auto& [kind, downloaded, side, most, mostWithoutThrowing] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = (downloaded ? folder : own).path("coach_" + std::to_string(++i) + ".png");
        ASSERT_TRUE((Image{side, side, std::vector<std::uint8_t>(std::size_t(4) * side * side, 255)}.savePng(path)));
        testing::internal::CaptureStderr();
        mostBytes = most;
        mostBytesWithoutThrowing = mostWithoutThrowing;
        const TexturePtr texture = textures::load(path);
        int held = 0;
        /// Draws it in a frame and waits for what that started; whether it showed then.
        const auto draw = [&] {
            const bool shown = texture->pixels(0, held) != nullptr;
            textures::finishDecodes();
            return shown || texture->pixels(0, held) != nullptr;
        };
        const auto failures = [&] {
            const std::string log = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            return failuresLogged(log, path);
        };
        ASSERT_NE(texture, nullptr);
        // What the load started has ended by the first frame that draws it.
        pictures::waitForPool();
        EXPECT_FALSE(draw());
        EXPECT_EQ(failures(), 1);
        // While memory stays short, frames that draw it start nothing until a second has passed, and then a second
        // try, after which it waits twice as long.
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(draw());
        EXPECT_EQ(failures(), 0);
        clock::advance(1);
        EXPECT_FALSE(draw());
        EXPECT_EQ(failures(), 1);
        clock::advance(1);
        EXPECT_FALSE(draw());
        EXPECT_EQ(failures(), 0);
        clock::advance(1);
        EXPECT_FALSE(draw());
        EXPECT_EQ(failures(), 1);
        // Once memory is back, it shows at the first frame after its pause.
        mostBytes = 0;
        mostBytesWithoutThrowing = 0;
        EXPECT_FALSE(draw());
        clock::advance(4);
        const bool shown = draw();
        EXPECT_EQ(failures(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(shown);
        EXPECT_EQ(texture->bytes(), std::size_t(4) * side * side);
        // Its file may be sound: it is kept.
        EXPECT_TRUE(files::exists(path));
    }
    files::setWritablePath(before);
}

TEST(OutOfMemoryTest, ACheckThatRunsOutOfMemoryJudgesItsDownloadLaterAndKeepsIt) {
    TempFolder folder;
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    using textures::Judgement;
    const struct {
        const char* kind;
        Shortage shortage;
        /// Whether a load reads its header while memory is short.
        bool loads;
    } cases[]{
        {"the PNG library gets no memory at all", {0, 1}, true},
    };
    for (int i = 0; const auto& [kind, shortage, loads] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = folder.path("coach_" + std::to_string(++i) + "_temp");
        writePicture(path, 2048);
        std::vector<Judgement> judged;
        const auto check = [&] {
            textures::checkDecodes(path, [&](Judgement judgement) { judged.push_back(judgement); });
            textures::finishDecodes();
        };
        ShortMemory shortMemory(shortage);
        check();
        // Nor is it taken for a file that holds no picture.
        EXPECT_EQ(textures::load(path) != nullptr, loads);
        shortMemory.end();
        check();
        EXPECT_EQ(judged, (std::vector{Judgement::later, Judgement::decodes}));
        EXPECT_TRUE(files::exists(path));
    }
    files::setWritablePath(before);
}

}  // namespace
}  // namespace engine
