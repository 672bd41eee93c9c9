// The instance, the search lists, names and reading.

#include "base/ZRFileUtils.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "base/ZRFileUtils-android.h"

namespace zr {
namespace {

std::mutex instanceMutex;
std::atomic<bool> popupNotify = true;

std::string withClosingSlash(const std::string& directory) {
    return directory.empty() || directory.ends_with('/') ? directory : directory + '/';
}

/// Up to and including the last "/".
std::string directoryOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

void addTo(std::vector<std::string>& list, std::string entry, bool front) {
    list.insert(front ? list.begin() : list.end(), std::move(entry));
}

void addIfMissing(std::vector<std::string>& list, const std::string& entry) {
    if (std::ranges::find(list, entry) == list.end()) list.push_back(entry);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!s_sharedFileUtils) {
        auto files = std::make_unique<FileUtilsAndroid>();
        if (files->init()) s_sharedFileUtils = files.release();
    }
    return s_sharedFileUtils;
}

void FileUtils::destroyInstance() {
    setDelegate(nullptr);
}

void FileUtils::setDelegate(FileUtils* delegate) {
    std::lock_guard lock(instanceMutex);
    if (delegate != s_sharedFileUtils) delete std::exchange(s_sharedFileUtils, delegate);
}

bool FileUtils::init() {
    searchPaths_.push_back(defaultResourceRoot_);
    resolutionDirectories_.emplace_back();
    return true;
}

std::string FileUtils::searchPathFor(const std::string& entry) const {
    return withClosingSlash(isAbsolutePath(entry) ? entry : defaultResourceRoot_ + entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> list;
    for (const std::string& path : paths) list.push_back(searchPathFor(path));
    addIfMissing(list, defaultResourceRoot_);
    searchPaths_ = std::move(list);
    fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    addTo(searchPaths_, searchPathFor(path), front);
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& directories) {
    resolutionDirectories_ = directories;
    for (std::string& directory : resolutionDirectories_) directory = withClosingSlash(directory);
    addIfMissing(resolutionDirectories_, "");
    fullPathCache_.clear();
}

void FileUtils::addSearchResolutionsOrder(const std::string& directory, bool front) {
    addTo(resolutionDirectories_, withClosingSlash(directory), front);
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& dictionary) {
    fullPathCache_.clear();
    lookupDictionary_ = dictionary;
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& name) {
    constexpr int knownVersion = 1;
    const std::string path = fullPathForFilename(name);
    ValueMap file = path.empty() ? ValueMap() : getValueMapFromFile(path);
    if (file.empty()) return;

    const int version = file["metadata"].asValueMap()["version"].asInt();
    if (version == knownVersion) return setFilenameLookupDictionary(file["filenames"].asValueMap());
    std::printf("zr: ERROR: Invalid filenameLookup dictionary version: %d. Filename: %s", version, name.c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolutePath(name)) return name;
    if (const auto cached = fullPathCache_.find(name); cached != fullPathCache_.end()) return cached->second;

    const std::string newName = getNewFilename(name);
    for (const std::string& searchPath : searchPaths_) {
        for (const std::string& resolution : resolutionDirectories_) {
            const std::string path = getPathForFilename(newName, resolution, searchPath);
            if (!path.empty()) return fullPathCache_[name] = path;
        }
    }
    if (isPopupNotify()) {
        std::printf("zr: fullPathForFilename: No file found at %s. Possible missing file.", name.c_str());
    }
    return {};
}

std::string FileUtils::getPathForFilename(const std::string& name, const std::string& resolutionDirectory,
                                          const std::string& searchPath) const {
    const std::string directory = directoryOf(name);
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory,
                                              name.substr(directory.size()));
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& name) const {
    const std::string path = withClosingSlash(directory) + name;
    return isFileExistInternal(path) ? path : "";
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name, const std::string& relativeFile) {
    return directoryOf(relativeFile) + getNewFilename(name);
}

std::string FileUtils::getNewFilename(const std::string& name) const {
    const auto entry = lookupDictionary_.find(name);
    return entry == lookupDictionary_.end() ? name : entry->second.asString();
}

std::string FileUtils::getFileExtension(const std::string& path) const {
    std::string extension = path.substr(std::min(path.rfind('.'), path.size()));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return path.starts_with('/');
}

bool FileUtils::isFileExist(const std::string& name) const {
    return isAbsolutePath(name) ? isFileExistInternal(name) : !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    if (isAbsolutePath(name)) return isDirectoryExistInternal(name);
    if (const auto cached = fullPathCache_.find(name); cached != fullPathCache_.end()) {
        return isDirectoryExistInternal(cached->second);
    }

    for (const std::string& searchPath : searchPaths_) {
        for (const std::string& resolution : resolutionDirectories_) {
            const std::string path = fullPathForFilename(searchPath + name + resolution);
            if (!isDirectoryExistInternal(path)) continue;
            fullPathCache_[name] = path;
            return true;
        }
    }
    return false;
}

bool FileUtils::isDirectoryExistInternal(const std::string& path) const {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void FileUtils::setPopupNotify(bool notify) {
    popupNotify = notify;
}

bool FileUtils::isPopupNotify() const {
    return popupNotify;
}

ReadStatus FileUtils::getContents(const std::string& name, ResizableBuffer* buffer) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return ReadNoFile;

    // Without blocking, so that a pipe under the name cannot stop the caller before it is seen for what it is.
    const int descriptor = open(getSuitableFOpen(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return ReadOpenError;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(descriptor, "rb"), std::fclose);
    if (!file) {
        close(descriptor);
        return ReadOpenError;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0) return ReadIncomplete;
    if (!S_ISREG(status.st_mode)) {
        std::printf("\n%s is not a regular file; taken as missing", path.c_str());
        return ReadNoFile;
    }

    const auto read = [&](void* target, std::size_t size) { return std::fread(target, 1, size, file.get()); };
    return buffer->fill(status.st_size, read) ? ReadOk : ReadIncomplete;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string text;
    ResizableBufferAdapter<std::string> buffer(&text);
    getContents(name, &buffer);
    return text;
}

Data FileUtils::getDataFromFile(const std::string& name) {
    Data data;
    ResizableBufferAdapter<Data> buffer(&data);
    getContents(name, &buffer);
    return data;
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipPath, const std::string& entryName, int* size) {
    constexpr int caseSensitive = 1;
    *size = 0;
    if (zipPath.empty()) return nullptr;

    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen(getSuitableFOpen(zipPath).c_str()), unzClose);
    unzFile zip = archive.get();
    unz_file_info entry;
    if (!zip || unzLocateFile(zip, entryName.c_str(), caseSensitive) != UNZ_OK ||
        unzGetCurrentFileInfo(zip, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        entry.uncompressed_size >= INT_MAX || unzOpenCurrentFile(zip) != UNZ_OK) {
        return nullptr;
    }

    // One byte more, so that an empty entry has a block too.
    const int length = static_cast<int>(entry.uncompressed_size);
    Data data;
    data.fastSet(static_cast<unsigned char*>(std::malloc(length + 1)), length);
    // Closing the entry is what verifies its checksum.
    const bool whole = data.getBytes() && unzReadCurrentFile(zip, data.getBytes(), length) == length &&
                       unzCloseCurrentFile(zip) == UNZ_OK;
    return whole ? data.takeBuffer(size) : nullptr;
}

int FileUtils::getFileSize(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return 0;
    struct stat status;
    return stat(path.c_str(), &status) == 0 && status.st_size <= INT_MAX ? static_cast<int>(status.st_size) : -1;
}

}  // namespace zr
