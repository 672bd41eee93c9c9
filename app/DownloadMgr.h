#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/Singleton.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/Texture.h"

/// One picture of the cache.
struct ResItem {
    std::string url;
    std::string extension;
    std::string fileName;
    /// The temporary file's name, under which the key/value store also keeps the URL.
    std::string key;
    std::string finalPath;
    std::string tempPath;
    std::string notifyName;
};

/// Fetches avatars and photos into files, and remembers across restarts which URL each came from, so that a picture is
/// fetched only once. A file is replaced only by one that decodes, which is judged off the main thread; one that does
/// not is fetched again when next asked for, and one that could not be judged for want of memory is kept and judged
/// again then. Main thread only.
class DownloadMgr : public Singleton<DownloadMgr> {
public:
    DownloadMgr();

    bool init();
    /// Rebuilds the entries from the stored index.
    void loadData();

    /// Brings `directory + fileName` up to date with the URL. The notification carries the file name once a new file is
    /// in place, and nothing after a failure; with `notifyIfCurrent` it is also posted, at once, for a file that is
    /// up to date. A name without an extension, or one that could leave the directory, is refused, and so is a URL
    /// whose picture was refused for its size. True when the picture was new to the cache.
    bool startDownload(const std::string& url, const std::string& directory, const std::string& fileName,
                       const std::string& notifyName, bool notifyIfCurrent);

    /// Whether a name, which may hold a text of the server's, stays inside the directory that it is joined to.
    static bool isPlainFileName(const std::string& name);

private:
    void onDownloaded(const engine::Downloader::Task& task);
    /// Judges the file that the task fetched, off the main thread.
    void judge(const engine::Downloader::Task& task, const ResItem& item);
    void onChecked(const engine::Downloader::Task& task, const ResItem& item, engine::textures::Judgement judgement);
    void onFailed(const engine::Downloader::Task& task);
    static bool moveIntoPlace(const ResItem& item);
    static void addToIndex(const ResItem& item);

    engine::Downloader downloader_;
    std::map<std::string, ResItem> items_;
    /// Key to the URL of a picture that was refused for its size, which is not fetched again while the app runs.
    std::map<std::string, std::string> refused_;
    /// Keys whose file is being judged.
    std::set<std::string> checking_;
    /// Keys whose file could not be judged for a cause that passes, which is kept, to be judged again when next asked
    /// for from the same URL.
    std::set<std::string> unjudged_;
    /// Lets a judgement that ends after this cache has gone be ignored.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
