// A decoding that runs out of memory refuses its picture, and the process goes on.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "tests/support/TempFolder.h"

namespace {

/// While it is not zero, an allocation of more bytes than this fails as a full memory fails.
std::atomic<std::size_t> mostBytes{0};

void* allocate(std::size_t size, std::size_t alignment = 0) {
    const std::size_t most = mostBytes;
    if (most != 0 && size > most) return nullptr;
    if (size == 0) size = 1;
    return alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void* memory = allocate(size, alignment);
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

TEST(OutOfMemoryTest, ADecodingThatRunsOutOfMemoryRefusesItsPictureAndLogsIt) {
    TempFolder folder;
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    // Its pixels, held whole, take 16 MB.
    const std::string path = folder.path("coach_1.jpg");
    ASSERT_TRUE((Image{2048, 2048, std::vector<std::uint8_t>(std::size_t(4) * 2048 * 2048, 255)}.savePng(path)));
    const TexturePtr texture = textures::load(path);
    ASSERT_NE(texture, nullptr);
    testing::internal::CaptureStderr();
    int held = 0;
    mostBytes = 8 << 20;
    EXPECT_EQ(texture->pixels(0, held), nullptr);
    textures::finishDecodes();
    mostBytes = 0;
    EXPECT_EQ(texture->pixels(0, held), nullptr);
    textures::finishDecodes();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cannot decode the picture " + path), std::string::npos) << log;
    // Its file may be sound: it is kept.
    EXPECT_TRUE(files::exists(path));
    files::setWritablePath(before);
}

}  // namespace
}  // namespace engine
