#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::files {
namespace {

std::string assetRoot;
std::string writable;
std::vector<std::string> searchPaths;

std::string asDirectory(const std::string& path) {
    return path.empty() || path.ends_with('/') ? path : path + '/';
}

bool isFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written <= 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

}  // namespace

void setAssetRoot(const std::string& directory) {
    assetRoot = asDirectory(directory);
}

void setWritablePath(const std::string& directory) {
    writable = asDirectory(directory);
}

const std::string& writablePath() {
    return writable;
}

void setSearchPaths(std::vector<std::string> directories) {
    searchPaths = std::move(directories);
}

std::string locate(const std::string& name) {
    if (name.empty()) return {};
    if (name.starts_with('/')) return isFile(name) ? name : std::string();
    for (const std::string& directory : searchPaths) {
        std::string path = (directory.starts_with('/') ? "" : assetRoot) + asDirectory(directory) + name;
        if (isFile(path)) return path;
    }
    return isFile(assetRoot + name) ? assetRoot + name : std::string();
}

std::optional<std::string> read(const std::string& name) {
    std::ifstream file(locate(name), std::ios::binary);
    if (!file) return {};
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

bool writeAtomically(const std::string& path, std::string_view content) {
    const auto [descriptor, temporary] = createUnique(path + ".new.");
    if (descriptor < 0) return false;
    // On the disk before the rename, or a power cut could leave the new name on an empty file.
    const bool written = writeAll(descriptor, content) && fsync(descriptor) == 0;
    if (close(descriptor) == 0 && written && rename(temporary, path)) return true;
    remove(temporary);
    return false;
}

NewFile createUnique(const std::string& prefix) {
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        unsigned char random[8];
        if (getrandom(random, sizeof random, 0) != sizeof random) return {};
        std::string path = prefix;
        for (const unsigned char byte : random) path += letters[byte % letters.size()];
        // Exclusive creation also refuses a link of that name, even one that leads nowhere.
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) return {descriptor, std::move(path)};
        if (errno != EEXIST) return {};
    }
    return {};
}

bool remove(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine::files
