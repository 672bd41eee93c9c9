#include "app/DownloadMgr.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Texture.h"

using engine::KeyValueStore;
using Task = engine::Downloader::Task;
namespace files = engine::files;
namespace textures = engine::textures;

namespace {

/// The index is a count of places, an entry's key in each place, and the URL under that key.
constexpr char placeCountKey[] = "download";

std::string placeKey(int place) {
    return engine::format("k_%d", place);
}

/// Every place holds an entry, so a count beyond the store's entries is damage, and no place lies past them.
int placeCount(const KeyValueStore& store) {
    return static_cast<int>(std::min<std::int64_t>(store.getInt(placeCountKey), store.size()));
}

void discard(const std::string& path) {
    textures::evict(path);
    files::remove(path);
}

void foldIndex(KeyValueStore& store, const std::vector<std::string>& keys, int count) {
    // Places that repeat a name, or hold none, are dropped; the rest move up in their order.
    const int kept = static_cast<int>(keys.size());
    for (int place = 1; place <= count; ++place) {
        if (place <= kept) {
            store.setString(placeKey(place), keys[place - 1]);
        } else {
            store.erase(placeKey(place));
        }
    }
    store.setInt(placeCountKey, kept);
    store.flush();
}

}  // namespace

DownloadMgr::DownloadMgr()
    : downloader_([this](const Task& task) { onDownloaded(task); },
                  [this](const Task& task, const std::string& reason) {
                      engine::log("Cannot fetch the picture %s: %s", task.identifier.c_str(), reason.c_str());
                      onFailed(task);
                  }) {}

bool DownloadMgr::init() {
    if (!std::exchange(initialized_, true)) loadData();
    return true;
}

void DownloadMgr::loadData() {
    KeyValueStore& store = KeyValueStore::get();
    const int count = placeCount(store);
    std::vector<std::string> keys;
    for (int place = 1; place <= count; ++place) {
        std::string key = store.getString(placeKey(place));
        if (key.empty() || std::ranges::find(keys, key) != keys.end()) continue;
        ResItem& item = items_[key];
        item.key = key;
        item.url = store.getString(key);
        keys.push_back(std::move(key));
    }
    if (std::ssize(keys) < count) foldIndex(store, keys, count);
}

bool DownloadMgr::isPlainFileName(const std::string& name) {
    using namespace std::string_view_literals;
    return name.find_first_of("/\\\0"sv) == std::string::npos;
}

bool DownloadMgr::startDownload(const std::string& url, const std::string& directory, const std::string& fileName,
                                const std::string& notifyName, bool notifyIfCurrent) {
    const std::size_t dot = fileName.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < fileName.size();
    if (url.empty() || !hasExtension || !isPlainFileName(fileName)) return false;

    const std::string extension = fileName.substr(dot + 1);
    const std::string key = fileName.substr(0, dot) + "_temp." + extension;
    if (const auto refused = refused_.find(key); refused != refused_.end() && refused->second == url) return false;
    const auto [entry, isNew] = items_.try_emplace(key);
    ResItem& item = entry->second;
    const bool sameUrl = item.url == url;
    item = {url, extension, fileName, key, directory + fileName, directory + key, notifyName};

    if (sameUrl && downloader_.isRunning(key)) return false;
    // The file that is judged stays as it is; a new URL is fetched once the judgement is in.
    if (checking_.contains(key)) return isNew;
    // One that could not be judged for want of memory may be sound, and is judged again; its place may hold the
    // picture of another URL.
    const bool unjudged = unjudged_.erase(key) > 0;
    if (unjudged && sameUrl && files::exists(item.tempPath)) {
        judge({.identifier = key, .url = url, .storagePath = item.tempPath}, item);
        return isNew;
    }
    // The index outlives files: a sign-out deletes the photos.
    if (unjudged || !sameUrl || !files::exists(item.finalPath)) {
        downloader_.start({.identifier = key, .url = url, .storagePath = item.tempPath});
    } else if (notifyIfCurrent) {
        engine::post(notifyName, fileName);
    }
    return isNew;
}

void DownloadMgr::onDownloaded(const Task& task) {
    const auto entry = items_.find(task.identifier);
    if (entry == items_.end()) return;

    // A copy, because an observer may ask for the same picture again.
    const ResItem item = entry->second;
    if (item.tempPath != task.storagePath) return onFailed(task);
    judge(task, item);
}

void DownloadMgr::judge(const Task& task, const ResItem& item) {
    // Judged by its header and by decoding it, off the main thread: a sound header may head a broken body.
    checking_.insert(item.key);
    textures::checkDecodes(item.tempPath,
                           [this, alive = std::weak_ptr(alive_), item, task](textures::Judgement judgement) {
                               if (!alive.expired()) onChecked(task, item, judgement);
                           });
}

void DownloadMgr::onChecked(const Task& task, const ResItem& item, textures::Judgement judgement) {
    checking_.erase(item.key);
    const auto entry = items_.find(item.key);
    if (entry != items_.end() && entry->second.url != item.url) {
        // Asked for from another URL while this one was judged.
        files::remove(item.tempPath);
        downloader_.start({.identifier = item.key, .url = entry->second.url, .storagePath = entry->second.tempPath});
        return;
    }
    if (judgement == textures::Judgement::refused) {
        refused_[item.key] = item.url;
        return onFailed(task);
    }
    if (judgement == textures::Judgement::later) {
        // Memory says nothing of the file, which is judged again when next asked for rather than fetched again.
        unjudged_.insert(item.key);
        return engine::post(item.notifyName);
    }
    const bool decodes = judgement == textures::Judgement::decodes;
    if (!decodes) engine::log("Cannot decode the picture %s from %s", item.tempPath.c_str(), item.url.c_str());
    if (entry == items_.end() || !decodes || !moveIntoPlace(item)) return onFailed(task);
    addToIndex(item);
    engine::post(item.notifyName, item.fileName);
}

void DownloadMgr::onFailed(const Task& task) {
    discard(task.storagePath);
    if (const auto entry = items_.extract(task.identifier)) engine::post(entry.mapped().notifyName);
}

bool DownloadMgr::moveIntoPlace(const ResItem& item) {
    if (item.extension != "jpg" && item.extension != "png") return false;
    // The picture it replaces may be a large one.
    if (!files::replace(item.tempPath, item.finalPath)) return false;

    textures::evict(item.finalPath);
    if (textures::load(item.finalPath)) return true;
    discard(item.finalPath);
    return false;
}

void DownloadMgr::addToIndex(const ResItem& item) {
    KeyValueStore& store = KeyValueStore::get();
    const auto isFree = [&store](int place) {
        const std::string key = store.getString(placeKey(place));
        return !key.empty() && store.getString(key).empty();
    };

    const int count = placeCount(store);
    const auto holdsKey = [&](int place) { return store.getString(placeKey(place)) == item.key; };
    int place = 1;
    while (place <= count && !holdsKey(place)) ++place;
    if (place > count) {
        place = 1;
        while (place <= count && !isFree(place)) ++place;
    }
    if (place > count) store.setInt(placeCountKey, place);
    store.setString(placeKey(place), item.key);
    store.setString(item.key, item.url);
    store.flush();
}
