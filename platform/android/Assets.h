#pragma once

// The files that are packed with the app. On Linux they are a folder.

#include <jni.h>

#include <cstdio>
#include <string>

/// Lives until the process ends.
struct AAssetManager;

/// The native side of a Java `android.content.res.AssetManager`; null for null.
AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject manager);

namespace android {

AAssetManager* assetManagerOver(const std::string& folder);

/// Whether the folder holds a file of its own. Packed folders are only known by their files.
bool assetFolderHasFiles(AAssetManager* manager, const std::string& folder);

/// One packed file, open for reading.
class Asset {
public:
    Asset(AAssetManager* manager, const std::string& name);
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    ~Asset();

    bool isOpen() const { return file_; }
    std::size_t length() const { return length_; }
    /// Gives the number of bytes read.
    std::size_t read(void* target, std::size_t size);

private:
    std::FILE* file_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace android
