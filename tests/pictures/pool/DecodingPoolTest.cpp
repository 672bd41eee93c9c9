// Decodings come in on the threads of the pool that could start, or on the frame's thread where none could.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/engine/Files.h"
#include "platform/engine/Texture.h"
#include "platform/engine/pictures/Pool.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

/// How many of the pool's threads the system gives, and how many it gave.
std::atomic<int> startable{0};
std::atomic<int> started{0};

void startThread(std::function<void()> work) {
    if (started >= startable) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    ++started;
    std::thread(std::move(work)).detach();
}

/// How many bytes the calling thread has read from files so far.
std::size_t bytesReadHere() {
    std::ifstream io("/proc/thread-self/io");
    for (std::string line; std::getline(io, line);) {
        if (line.starts_with("rchar:")) return std::stoul(line.substr(6));
    }
    return 0;
}

TEST(DecodingPoolTest, DecodingsComeInOnTheThreadsThatCouldStartOrOnTheFramesThreadWhereNoneCould) {
    TempFolder folder;
    const std::string before = files::writablePath();
    files::setWritablePath(folder.path());
    pictures::setThreadStart(startThread);
    const struct {
        const char* kind;
        int startable;
        /// Whether the drawing thread reads the files.
        bool readHere;
    } steps[]{
        {"no thread can start", 0, true},
        {"one can start", 1, false},
        {"all can start", 1000, false},
    };
    std::uint32_t noise = 12345;
    for (int i = 0; const auto& [kind, threads, readHere] : steps) {
        SCOPED_TRACE(kind);
        startable = threads;
        // Noise, so that each file is of a size that its header does not hide.
        std::vector<TexturePtr> queued;
        std::size_t bytes = 0;
        for (int picture = 0; picture < 3; ++picture) {
            Image image{256, 256, std::vector<std::uint8_t>(std::size_t(4) * 256 * 256)};
            for (std::uint8_t& sample : image.pixels) sample = std::uint8_t((noise = noise * 1103515245 + 12345) >> 16);
            const std::string path = folder.path("coach_" + std::to_string(++i) + ".png");
            ASSERT_TRUE(image.savePng(path));
            bytes += std::filesystem::file_size(path);
            queued.push_back(textures::load(path));
            ASSERT_NE(queued.back(), nullptr);
        }
        const std::size_t read = bytesReadHere();
        int held = 0;
        for (const TexturePtr& texture : queued) texture->pixels(0, held);
        textures::finishDecodes();
        EXPECT_EQ(bytesReadHere() - read >= bytes, readHere);
        for (const TexturePtr& texture : queued) EXPECT_NE(texture->pixels(0, held), nullptr);
        EXPECT_EQ(started, std::min(threads, pictures::decodingThreads()));
    }
    files::setWritablePath(before);
}

}  // namespace
}  // namespace engine
