/*
 * Sends file access either to the file system or to the asset manager, depending on whether the
 * resolved path starts with "/". Packed files carry the prefix "assets/" in their full paths, and
 * it is taken off before the asset manager is asked, since that expects names relative to the
 * asset folder. Reading assets needs setassetmanager first.
 */
#include "base/ZRFileUtils-android.h"

#include <unistd.h>

#include "base/StringUtils.h"
#include "base/ZRHelperJni.h"
#include "platform/android/Assets.h"
#include "platform/android/Log.h"

namespace zr {
namespace {

constexpr auto assetRoot = "assets/";

void logDebug(const char* text) {
    android::log(android::Priority::debug, "ZRFileUtils-android", "%s", text);
}

std::string withoutPrefix(const std::string& path, const std::string& prefix) {
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

}  // namespace

void FileUtilsAndroid::setassetmanager(AAssetManager* manager) {
    if (!manager) return logDebug("setassetmanager : received unexpected nullptr parameter");
    // The bare pointer is kept, so the manager must stay alive as long as assets are read.
    assetmanager = manager;
}

bool FileUtilsAndroid::init() {
    setDefaultResourceRootPath(assetRoot);
    return FileUtils::init();
}

std::string FileUtilsAndroid::getWritablePath() const {
    const std::string path = getZRWritablePathJNI();
    // An empty path stays empty: with the slash it would name the root of the file system.
    return path.empty() ? path : path + '/';
}

std::string FileUtilsAndroid::getNewFilename(const std::string& name) const {
    const std::string path = FileUtils::getNewFilename(name);
    if (const auto first = path.find("../"); first == 0 || first == std::string::npos) return path;

    std::vector<std::string> segments = StringUtils::split(path, '/');
    // The slashes lost in the split go back on all segments but the last, so that joining them
    // restores the path.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) segments[i] += '/';

    std::vector<std::string> kept;
    for (const std::string& segment : segments) {
        // A parent step removes the segment before it: "a/../b.png" becomes "b.png". One with
        // nothing left to remove is kept, so "a/../../b" becomes "../b".
        if (!kept.empty() && kept.back() != "../" && (segment == "../" || segment == "..")) {
            kept.pop_back();
        } else {
            kept.push_back(segment);
        }
    }

    std::string resolved;
    for (const std::string& segment : kept) resolved += segment;
    return resolved;
}

// Paths under the resource root count as absolute too. An empty root would make every path
// absolute, as each string starts with the empty one.
bool FileUtilsAndroid::isAbsolutePath(const std::string& path) const {
    return path.starts_with('/') || path.starts_with(defaultResourceRoot());
}

ReadStatus FileUtilsAndroid::getContents(const std::string& name, ResizableBuffer* buffer) {
    if (name.empty()) return ReadNoFile;
    const std::string path = fullPathForFilename(name);
    if (path.starts_with('/')) return FileUtils::getContents(path, buffer);

    if (!assetmanager) {
        logDebug("... FileUtilsAndroid::assetmanager is nullptr");
        return ReadNoAssetManager;
    }
    android::Asset asset(assetmanager, withoutPrefix(path, assetRoot));
    if (!asset.isOpen()) {
        logDebug("asset is nullptr");
        return ReadOpenError;
    }
    const auto read = [&](void* target, std::size_t size) { return asset.read(target, size); };
    return buffer->fill(asset.length(), read) ? ReadOk : ReadIncomplete;
}

bool FileUtilsAndroid::isFileExistInternal(const std::string& path) const {
    if (path.empty()) return false;
    if (path.starts_with('/')) return access(path.c_str(), R_OK) == 0;
    // An asset is looked up by opening it, so this costs more than a plain query.
    return assetmanager && android::Asset(assetmanager, withoutPrefix(path, defaultResourceRoot())).isOpen();
}

bool FileUtilsAndroid::isDirectoryExistInternal(const std::string& path) const {
    if (path.empty()) return false;
    if (path.starts_with('/')) return FileUtils::isDirectoryExistInternal(path);
    return assetmanager && android::assetFolderHasFiles(assetmanager, withoutPrefix(path, assetRoot));
}

void LuaLog(const char* text) {
    // The text is an argument, not the format, so percent signs in it are printed as they are.
    android::log(android::Priority::debug, "zr debug info", "%s", text);
}

}  // namespace zr
