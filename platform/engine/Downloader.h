#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Whether a URL asks for HTTPS, whatever the case of its scheme. Such a transfer is never redirected to plain HTTP.
bool isHttps(std::string_view url);

/// Fetches files over HTTP or verified HTTPS in the background. Calls and callbacks belong to the main thread. An exit
/// ends the running downloads, waiting a few seconds at most, and no callback follows.
class Downloader {
public:
    struct Task {
        std::string identifier;
        std::string url;
        std::string storagePath;
    };
    using OnSuccess = std::function<void(const Task&)>;
    using OnError = std::function<void(const Task&, const std::string& reason)>;

    Downloader(OnSuccess onSuccess, OnError onError);
    /// Abandons the running downloads; no callback follows.
    ~Downloader();

    /// The file appears whole or not at all. A running task with the same identifier is dropped without a callback.
    void start(Task task);
    bool isRunning(const std::string& identifier) const;

    /// Trusts the certificates of this file in place of the system's; "" goes back to those.
    static void setCaFile(const std::string& path);
    /// The downloads, of all downloaders, whose end the main thread has not seen yet.
    static int pendingCount();

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
