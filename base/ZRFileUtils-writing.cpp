// Writing, renaming and removing files and directories.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/ZRFileUtils.h"

namespace zr {
namespace {

// Opening with "wb" empties an existing file at once, so a failed write leaves it cut short. Empty
// input gives an empty file and counts as success.
bool writeBytes(std::string_view bytes, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A full disk often shows only when the buffer is flushed.
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytes(text, getSuitableFOpen(path));
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) {
    return writeBytes(data.view(), getSuitableFOpen(path));
}

bool FileUtils::removeFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) {
    // On this platform an existing file at the new path is replaced.
    const int result = std::rename(oldPath.c_str(), newPath.c_str());
    if (result != 0) {
        std::printf("Fail to rename file %s to %s !Error code is %d", oldPath.c_str(), newPath.c_str(), result);
    }
    return result == 0;
}

// The parts are joined as they are, so the directory must end with a slash.
bool FileUtils::renameFile(const std::string& directory, const std::string& oldName, const std::string& newName) {
    return renameFile(directory + oldName, directory + newName);
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectoryExist(path)) return true;

    // Creates the parents first: for "a/b" the prefixes are "a/" and then "a/b". A failure leaves
    // those already made.
    for (std::size_t end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end - 1] != '/' && path[end - 1] != '\\') continue;
        const std::string prefix = path.substr(0, end);
        // Names the base class to skip an override, since mkdir works on the file system and an
        // override may look elsewhere, as the Android one does among assets.
        if (FileUtils::isDirectoryExistInternal(prefix)) continue;
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    // What existed already may be a file.
    return FileUtils::isDirectoryExistInternal(path);
}

bool FileUtils::removeDirectory(const std::string& path) {
    // With a closing slash, a symbolic link would stand for its target.
    const std::string directory = path.substr(0, path.find_last_not_of('/') + 1);
    // A path of slashes alone ends up empty here, so the root of the file system is refused.
    if (directory.empty()) return false;

    std::error_code error;
    // With an error code it does not throw, and a directory that is already missing counts as
    // removed.
    std::filesystem::remove_all(directory, error);
    return !error;
}

}  // namespace zr
