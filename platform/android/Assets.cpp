/*
 * Serves the app's packed files from a plain folder, behind the AAssetManager name. A manager is
 * just a root path, taken from a Java object or given directly, and Asset opens files below it
 * with stdio.
 */
#include "platform/android/Assets.h"

#include <filesystem>
#include <forward_list>
#include <mutex>

namespace fs = std::filesystem;

struct AAssetManager {
    std::string root;

    std::string pathOf(const std::string& name) const { return root + '/' + name; }
};

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject manager) {
    if (!manager) return nullptr;

    jclass type = env->GetObjectClass(manager);
    auto root = static_cast<jstring>(env->GetObjectField(manager, env->GetFieldID(type, "root", "Ljava/lang/String;")));
    env->DeleteLocalRef(type);
    if (!root) return nullptr;

    // Copied as UTF-16, from which fs::path makes the narrow file name; JNI's own UTF-8 form
    // differs for characters beyond 16 bits.
    std::u16string folder(env->GetStringLength(root), u'\0');
    env->GetStringRegion(root, 0, static_cast<jsize>(folder.size()), reinterpret_cast<jchar*>(folder.data()));
    env->DeleteLocalRef(root);
    return android::assetManagerOver(fs::path(folder));
}

namespace android {

AAssetManager* assetManagerOver(const std::string& folder) {
    static std::mutex mutex;
    // List nodes do not move when others are added, so returned pointers stay valid. The list is
    // never freed, and each call adds a manager, even for a known folder.
    static auto* managers = new std::forward_list<AAssetManager>;
    std::lock_guard lock(mutex);
    managers->push_front({folder});
    return &managers->front();
}

bool assetFolderHasFiles(AAssetManager* manager, const std::string& folder) {
    std::error_code error;
    // A folder that cannot be opened yields the end iterator, hence false. Subfolders are not
    // searched.
    for (fs::directory_iterator entry(manager->pathOf(folder), error), end; entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error)) return true;
    }
    return false;
}

Asset::Asset(AAssetManager* manager, const std::string& name) {
    const std::string path = manager->pathOf(name);
    std::error_code error;
    const auto length = fs::file_size(path, error);
    // Leaves the asset closed, which callers learn from isOpen().
    if (error) return;
    file_ = std::fopen(path.c_str(), "rb");
    length_ = length;
}

Asset::~Asset() {
    if (file_) std::fclose(file_);
}

// Needs an open asset. Successive calls continue where the last one stopped.
std::size_t Asset::read(void* target, std::size_t size) {
    return std::fread(target, 1, size, file_);
}

}  // namespace android
