// A decoding that runs out of memory is tried again after a pause, and says nothing of its file.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/pictures/Pool.h"
#include "tests/pictures/Pictures.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

// The allocator that the C libraries call: the sanitizer's, where one runs, or the C library's own.
extern "C" {
void* __interceptor_malloc(std::size_t size) __attribute__((weak));
void* __interceptor_calloc(std::size_t count, std::size_t size) __attribute__((weak));
void* __interceptor_realloc(void* memory, std::size_t size) __attribute__((weak));
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

namespace {

/// While they are not zero, an allocation of more bytes than these fails as a full memory fails: of the forms that
/// throw, of those that give null, and of the C libraries' own, which also give null. The last is read by the C
/// allocator, which runs before the sanitizers are ready, and so without their checks.
std::atomic<std::size_t> mostBytes{0};
std::atomic<std::size_t> mostBytesWithoutThrowing{0};
std::size_t mostBytesOfC = 0;

__attribute__((no_sanitize("address", "undefined", "thread"))) void* realMalloc(std::size_t size) {
    return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

/// Whether an allocation of so many bytes fails while memory is short; as the C library's does, it says why.
__attribute__((no_sanitize("address", "undefined", "thread"))) bool failsInC(std::size_t size) {
    const std::size_t most = __atomic_load_n(&mostBytesOfC, __ATOMIC_RELAXED);
    if (most == 0 || size <= most) return false;
    errno = ENOMEM;
    return true;
}

void* allocate(std::size_t size, std::size_t alignment = 0, std::size_t most = mostBytesWithoutThrowing) {
    if (most != 0 && size > most) return nullptr;
    if (size == 0) size = 1;
    return alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment) : realMalloc(size);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void* memory = allocate(size, alignment, mostBytes);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

// What the C libraries allocate; the sanitizer's or the C library's own `free` lets go of it.
extern "C" __attribute__((no_sanitize("address", "undefined", "thread"))) void* malloc(std::size_t size) {
    return failsInC(size) ? nullptr : realMalloc(size);
}
extern "C" __attribute__((no_sanitize("address", "undefined", "thread"))) void* calloc(std::size_t count,
                                                                                       std::size_t size) {
    if (size != 0 && failsInC(count > SIZE_MAX / size ? SIZE_MAX : count * size)) return nullptr;
    return __interceptor_calloc ? __interceptor_calloc(count, size) : __libc_calloc(count, size);
}
extern "C" __attribute__((no_sanitize("address", "undefined", "thread"))) void* realloc(void* memory,
                                                                                        std::size_t size) {
    if (failsInC(size)) return nullptr;
    return __interceptor_realloc ? __interceptor_realloc(memory, size) : __libc_realloc(memory, size);
}

// The loader keeps what it allocates for the libraries that it opens for as long as the process runs; through the
// allocator above, the leak checker no longer tells those allocations for the loader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ld-linux\n";
}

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

enum class Format { png, jpeg, gif, webp };

/// Writes a square picture of that side: a white PNG, or the other formats' quarters of colour, the JPEG progressive.
void writePicture(const std::string& path, Format format, int side) {
    if (format == Format::png) {
        ASSERT_TRUE((Image{side, side, std::vector<std::uint8_t>(std::size_t(4) * side * side, 255)}.savePng(path)));
        return;
    }
    const ::pictures::Bytes file = format == Format::jpeg  ? ::pictures::jpeg(::pictures::Jpeg::progressive, side, side)
                                   : format == Format::gif ? ::pictures::quartersGif({side, side})
                                                           : ::pictures::quartersWebp(side, side);
    ASSERT_TRUE(files::writeAtomically(path, file));
}

/// How short memory is: the largest allocation that succeeds of those that throw, of those that give null, and of the
/// C libraries' own; none for 0.
struct Shortage {
    std::size_t most = 0;
    std::size_t mostWithoutThrowing = 0;
    std::size_t mostOfC = 0;
};

/// Memory is short while it lives.
class ShortMemory {
public:
    explicit ShortMemory(const Shortage& shortage) {
        mostBytes = shortage.most;
        mostBytesWithoutThrowing = shortage.mostWithoutThrowing;
        __atomic_store_n(&mostBytesOfC, shortage.mostOfC, __ATOMIC_RELAXED);
    }
    ShortMemory(const ShortMemory&) = delete;
    ShortMemory& operator=(const ShortMemory&) = delete;
    ~ShortMemory() { end(); }

    void end() {
        mostBytes = mostBytesWithoutThrowing = 0;
        __atomic_store_n(&mostBytesOfC, 0, __ATOMIC_RELAXED);
    }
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
        Format format;
        /// Its pixels, held whole, take 4 x side x side bytes.
        int side;
        Shortage shortage;
    } cases[]{
        {"a download whose decoding's own buffers do not fit", true, Format::png, 2048, {8 << 20}},
        {"a download for which the PNG library gets no memory at all", true, Format::png, 2048, {0, 1}},
        {"a download for which the PNG library gets no memory for its rows", true, Format::png, 2048, {0, 4 << 10}},
        {"a JPEG download whose decoding's own buffers do not fit", true, Format::jpeg, 2048, {8 << 20}},
        {"a download for which the JPEG library gets no memory for its coefficients",
         true,
         Format::jpeg,
         2048,
         {0, 0, 1 << 20}},
        {"a download for which the GIF library gets no memory to open it", true, Format::gif, 2048, {0, 0, 4 << 10}},
        {"a WebP download whose decoding's own buffers do not fit", true, Format::webp, 2048, {8 << 20}},
        {"a download for which the WebP library gets no memory for its pixels",
         true,
         Format::webp,
         2048,
         {0, 0, 16 << 10}},
        {"a large picture of the app's own, decoded early while memory is short", false, Format::png, 2048, {8 << 20}},
        {"a small picture of the app's own, loaded while memory is short", false, Format::png, 1024, {2 << 20}},
    };
    for (int i = 0; const auto& [kind, downloaded, format, side, shortage] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = (downloaded ? folder : own).path("coach_" + std::to_string(++i));
        writePicture(path, format, side);
        testing::internal::CaptureStderr();
        ShortMemory shortMemory(shortage);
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
        shortMemory.end();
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
        Format format;
        Shortage shortage;
        /// Whether a load reads its header while memory is short.
        bool loads;
    } cases[]{
        {"the system gets no memory to open its file", Format::png, {0, 0, 256}, false},
        {"the PNG library gets no memory at all", Format::png, {0, 1}, true},
        {"the JPEG library gets no memory to read its header", Format::jpeg, {0, 0, 1 << 10}, false},
        {"the JPEG library gets no memory for its coefficients", Format::jpeg, {0, 0, 1 << 20}, true},
        {"the GIF library gets no memory to open it", Format::gif, {0, 0, 4 << 10}, true},
        {"the WebP library gets no memory for its pixels", Format::webp, {0, 0, 16 << 10}, true},
    };
    for (int i = 0; const auto& [kind, format, shortage, loads] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = folder.path("coach_" + std::to_string(++i) + "_temp");
        writePicture(path, format, 2048);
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

/// A screen on which nothing moves, whose frame loop runs as the window's does while no input comes.
class StillScreenTest : public StageTest {
protected:
    /// Runs the loop for so long: a step, a frame where one is needed, and a wait for as long as nothing needs a step,
    /// during which the decodings on the pool end. Gives the steps that it took; it ends early where only input could
    /// wake it.
    int runStill(double seconds) {
        int steps = 0;
        for (const double end = clock::seconds() + seconds; clock::seconds() + timeTolerance < end;) {
            stage.step();
            ++steps;
            stage.drawIfNeeded();
            pictures::waitForPool();
            const std::optional<double> idle = stage.idleSeconds();
            if (!idle) break;
            clock::advance(std::min(std::max(*idle, double(stage.frameInterval())), end - clock::seconds()));
        }
        return steps;
    }
};

TEST_F(StillScreenTest, APictureThatRanOutOfMemoryShowsOnceMemoryIsBackWithoutAnyInput) {
    TempFolder folder;
    TempFolder own;
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    const struct {
        const char* kind;
        bool downloaded;
    } cases[]{{"a download", true}, {"a picture of the app's own", false}};
    // The window opens, and its shaders are made, while memory is plenty.
    ASSERT_TRUE(stage.repaint());
    for (const auto& [kind, downloaded] : cases) {
        SCOPED_TRACE(kind);
        const std::string path = (downloaded ? folder : own).path("coach.png");
        writePicture(path, Format::png, 64);
        // The PNG library gets no memory at all.
        ShortMemory shortMemory({0, 1});
        Sprite* sprite = Sprite::create(path);
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite)->setPosition({100, 100});
        // Its tries after a second and two seconds more each wake the loop, which sleeps in between.
        EXPECT_LE(runStill(3.5), 8);
        EXPECT_FALSE(sprite->texture()->hasPixels());
        shortMemory.end();
        // The next, four seconds after the last, shows it; then the loop sleeps until input comes.
        EXPECT_LE(runStill(5), 4);
        EXPECT_TRUE(sprite->texture()->hasPixels());
        EXPECT_EQ(stage.idleSeconds(), std::nullopt);
        sprite->removeFromParent();
    }
    files::setWritablePath(before);
}

}  // namespace
}  // namespace engine
