#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::string temporary = path + ".new";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, content);
    if (close(descriptor) == 0 && written && rename(temporary, path)) return true;
    remove(temporary);
    return false;
}

bool remove(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine::files
