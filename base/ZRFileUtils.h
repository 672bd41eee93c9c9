#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Data.h"
#include "base/ResizableBuffer.h"
#include "base/Value.h"

namespace zr {

enum ReadStatus { ReadOk, ReadNoFile, ReadOpenError, ReadIncomplete, ReadNoAssetManager };

/// The base library's access to files; screens and pictures use the engine's.
///
/// A "name" is looked up through the search lists, a "path" is used as it stands. There is no lock, so only absolute
/// names may be used from several threads at once.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();
    /// Replaces the instance by an object that it then owns.
    static void setDelegate(FileUtils* delegate);

    virtual ~FileUtils() = default;

    /// Ends in "/"; empty when it is not known.
    virtual std::string getWritablePath() const = 0;
    virtual void setWritablePath(const std::string& path) { writablePath_ = path; }

    // Search lists. The setters empty the cache of found names; the adders do not.

    virtual void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    virtual const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& directories);
    virtual void addSearchResolutionsOrder(const std::string& directory, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionDirectories_; }
    /// The prefix of the relative search paths that are set from now on.
    void setDefaultResourceRootPath(const std::string& path) { defaultResourceRoot_ = path; }
    virtual void setFilenameLookupDictionary(const ValueMap& dictionary);
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& name);
    virtual void purgeCachedEntries() { fullPathCache_.clear(); }

    // Names

    /// Empty when it is not found. An absolute name comes back unchecked.
    virtual std::string fullPathForFilename(const std::string& name) const;
    virtual std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeFile);
    virtual std::string getNewFilename(const std::string& name) const;
    virtual std::string getSuitableFOpen(const std::string& path) const { return path; }
    /// From the last "." on, in lower case.
    virtual std::string getFileExtension(const std::string& path) const;
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual bool isFileExist(const std::string& name) const;
    virtual bool isDirectoryExist(const std::string& name) const;
    /// Whether a name that is not found is reported on standard output.
    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify() const;

    // Reading

    virtual ReadStatus getContents(const std::string& name, ResizableBuffer* buffer);
    virtual std::string getStringFromFile(const std::string& name);
    virtual Data getDataFromFile(const std::string& name);
    /// A block from `malloc`, which the caller frees; null on failure.
    virtual unsigned char* getFileDataFromZip(const std::string& zipPath, const std::string& entryName, int* size);
    /// 0 for a name that is not found, -1 for a path that the file system does not know.
    virtual int getFileSize(const std::string& name);

    // Writing

    virtual bool writeStringToFile(const std::string& text, const std::string& path);
    virtual bool writeDataToFile(const Data& data, const std::string& path);
    virtual bool removeFile(const std::string& path);
    virtual bool renameFile(const std::string& oldPath, const std::string& newPath);
    /// No separator is put between the directory and the names.
    virtual bool renameFile(const std::string& directory, const std::string& oldName, const std::string& newName);
    /// With any missing parents.
    virtual bool createDirectory(const std::string& path);
    /// With all below it, following no symbolic link. True when nothing is left.
    virtual bool removeDirectory(const std::string& path);

    // Property lists. What cannot be read gives an empty container.

    virtual ValueMap getValueMapFromFile(const std::string& name);
    virtual ValueMap getValueMapFromData(const char* data, int size);
    virtual ValueVector getValueVectorFromFile(const std::string& name);
    virtual bool writeToFile(const ValueMap& map, const std::string& path);
    virtual bool writeValueMapToFile(const ValueMap& map, const std::string& path);
    virtual bool writeValueVectorToFile(const ValueVector& vector, const std::string& path);

protected:
    virtual bool init();
    virtual bool isFileExistInternal(const std::string& path) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& path) const;
    virtual std::string getPathForFilename(const std::string& name, const std::string& resolutionDirectory,
                                           const std::string& searchPath) const;
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& name) const;
    /// Hooks for a platform that tidies what it has read.
    virtual void valueMapCompact(ValueMap&) {}
    virtual void valueVectorCompact(ValueVector&) {}

    const std::string& defaultResourceRoot() const { return defaultResourceRoot_; }

private:
    std::string searchPathFor(const std::string& entry) const;

    static inline FileUtils* s_sharedFileUtils = nullptr;

    ValueMap lookupDictionary_;
    std::vector<std::string> resolutionDirectories_;
    std::vector<std::string> searchPaths_;
    std::string defaultResourceRoot_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    std::string writablePath_;
};

}  // namespace zr
