#pragma once

#include "base/ZRFileUtils.h"

struct AAssetManager;

namespace zr {

/// File access in the app: a path that starts with "/" is in the file system, any other among the packed assets.
class FileUtilsAndroid : public FileUtils {
public:
    /// Until this is called there are no assets. Null is ignored.
    static void setassetmanager(AAssetManager* manager);

    bool init() override;
    /// Asks Java on every call.
    std::string getWritablePath() const override;
    /// Also resolves "..", which the asset manager cannot.
    std::string getNewFilename(const std::string& name) const override;
    bool isAbsolutePath(const std::string& path) const override;
    ReadStatus getContents(const std::string& name, ResizableBuffer* buffer) override;

protected:
    bool isFileExistInternal(const std::string& path) const override;
    bool isDirectoryExistInternal(const std::string& path) const override;

private:
    static inline AAssetManager* assetmanager = nullptr;
};

/// Writes a line to the system log.
void LuaLog(const char* text);

}  // namespace zr
