/*
 * Downloads files on up to four worker threads and reports each end on the main thread. `start`
 * queues a job, a worker takes it and `fetch` streams it into a uniquely named part file, then a
 * call posted to `Stage` renames that file to its final path and runs the callback. The queue is
 * shared under a mutex, while the map of running jobs and the pending count belong to the main
 * thread. A job is cancelled through its `dropped` flag, which the transfer polls.
 */
#include "platform/engine/Downloader.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <thread>

#include "platform/engine/Boundary.h"
#include "platform/engine/Curl.h"
#include "platform/engine/ExitGuard.h"
#include "platform/engine/Files.h"
#include "platform/engine/Stage.h"

namespace engine {
namespace {

constexpr std::size_t maxWorkers = 4;
constexpr long patienceSeconds = 30;
/// Far above any photo, and far below what would fill the device.
constexpr std::size_t maxFileSize = std::size_t{32} << 20;

// Shared by the main thread, the worker and the posted call, so it outlives the downloader if need
// be. The certificate path is copied in at the start, and a later `setCaFile` does not touch a job
// already queued.
struct Job {
    Downloader::Task task;
    std::string caFile;
    /// Made by the worker; the main thread reads it once the worker is done.
    std::string partPath;
    std::atomic<bool> dropped = false;
};
using JobPtr = std::shared_ptr<Job>;

std::string trustedCaFile;
int pendingJobs = 0;

// A result other than 0 makes libcurl abort the transfer. This is how a drop or an exit reaches a
// worker that is inside `easyPerform`.
int abortIfDropped(void* job, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return atBoundary("A download is ended", 1,
                      [job] { return static_cast<Job*>(job)->dropped || ExitGuard::isExiting() ? 1 : 0; });
}

struct PartFile {
    std::FILE* file;
    std::size_t size = 0;
    bool tooLarge = false;
};

std::size_t writePart(char* bytes, std::size_t size, std::size_t count, void* target) {
    return atBoundary("A download is ended", std::size_t{0}, [&] {
        auto& part = *static_cast<PartFile*>(target);
        const std::size_t length = size * count;
        if (ExitGuard::isExiting()) return std::size_t{0};
        // `part.size` never exceeds the limit, so the subtraction cannot wrap. With 100 bytes of
        // room left, a chunk of 100 is written and one of 101 is refused; returning less than was
        // offered ends the transfer with an error.
        if (length > maxFileSize - part.size) {
            part.tooLarge = true;
            return std::size_t{0};
        }
        part.size += length;
        return std::fwrite(bytes, 1, length, part.file);
    });
}

/// Closes the file once it is on the disk.
bool closeDurably(std::FILE* file) {
    // `fflush` comes first, because a sync reaches only what has left the stdio buffer.
    const bool flushed = std::fflush(file) == 0 && files::sync(fileno(file));
    return std::fclose(file) == 0 && flushed;
}

/// Fills the job's part file. Returns why that failed, or "".
std::string fetch(Job& job) {
    const Curl& library = engine::curl();
    const std::unique_ptr<CURL, decltype(library.easyCleanup)> handle(library.easyInit(), library.easyCleanup);
    CURL* curl = handle.get();
    if (!curl) return library.easyStrerror(CURLE_FAILED_INIT);
    // Dropped while it waited in the queue: no file is made, and the text reaches no callback, as
    // the posted call skips dropped jobs.
    if (job.dropped) return "cannot write the file";
    const auto [descriptor, partPath] = files::createUnique(job.task.storagePath + ".part.");
    std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        // Without a stream nothing else owns the descriptor; once `fdopen` succeeds, `fclose`
        // closes it.
        if (descriptor >= 0) close(descriptor);
        files::remove(partPath);
        return "cannot write the file";
    }
    job.partPath = partPath;
    PartFile part{file};

    library.easySetopt(curl, CURLOPT_URL, job.task.url.c_str());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A picture asked for over HTTPS must not be readable or replaceable on the way.
    library.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(job.task.url) ? "https" : "http,https");
    library.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Makes a status of 400 or above an error, so that an error page is not stored as the file.
    library.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, patienceSeconds);
    // Together with the next option, this gives up when less than one byte a second arrives for 30
    // seconds. A slow download that keeps moving has no overall time limit.
    library.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, patienceSeconds);
    // libcurl calls the progress function only when this is 0; without it a drop would go
    // unnoticed during a transfer.
    library.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, abortIfDropped);
    library.easySetopt(curl, CURLOPT_XFERINFODATA, &job);
    library.easySetopt(curl, CURLOPT_WRITEFUNCTION, writePart);
    library.easySetopt(curl, CURLOPT_WRITEDATA, &part);
    if (!job.caFile.empty()) {
        library.easySetopt(curl, CURLOPT_CAINFO, job.caFile.c_str());
        // Clears the default certificate folder too, or its certificates would still count beside
        // the given file.
        library.easySetopt(curl, CURLOPT_CAPATH, nullptr);
    }

    const CURLcode result = library.easyPerform(curl);
    const bool closed = closeDurably(file);
    // Checked before `result`, which would only report a failed write and hide the reason.
    if (part.tooLarge) return "the file is larger than " + std::to_string(maxFileSize >> 20) + " MB";
    if (result != CURLE_OK) return library.easyStrerror(result);
    return closed ? "" : "cannot write the file";
}

}  // namespace

bool isHttps(std::string_view url) {
    constexpr std::string_view scheme = "https:";
    return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               // The cast matters: `tolower` is undefined for negative values, which a plain
               // `char` above 127 may have.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

class Downloader::Impl {
public:
    Impl(OnSuccess onSuccess, OnError onError) : onSuccess_(std::move(onSuccess)), onError_(std::move(onError)) {
        ExitGuard::install();
    }

    ~Impl() {
        // The order matters. The flags end the running transfers, the stop requests wake idle
        // workers, and clearing the vector joins them all; only then may `waiting_` be read
        // without the lock. With five jobs started and four taken, one is subtracted here and the
        // posted calls count down the other four.
        for (auto& [identifier, job] : running_) job->dropped = true;
        for (std::jthread& worker : workers_) worker.request_stop();
        workers_.clear();
        pendingJobs -= static_cast<int>(waiting_.size());
    }

    void start(Task task, const std::weak_ptr<Impl>& self) {
        auto job = std::make_shared<Job>();
        job->caFile = trustedCaFile;
        job->task = std::move(task);
        // A map entry is always the newest job of its identifier; the one it replaces is marked,
        // so that its end stays silent.
        if (const JobPtr superseded = std::exchange(running_[job->task.identifier], job)) superseded->dropped = true;
        ++pendingJobs;

        const std::lock_guard lock(mutex_);
        waiting_.push_back(job);
        if (workers_.size() < maxWorkers)
            workers_.emplace_back([this, self](std::stop_token stop) { work(stop, self); });
        wakeUp_.notify_one();
    }

    bool isRunning(const std::string& identifier) const { return running_.contains(identifier); }

private:
    JobPtr nextJob(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        wakeUp_.wait(lock, stop, [this] { return !waiting_.empty(); });
        // A stop wins over jobs still queued, and the null result ends the loop in `work`.
        if (stop.stop_requested()) return nullptr;
        JobPtr job = std::move(waiting_.front());
        waiting_.pop_front();
        return job;
    }

    void work(const std::stop_token& stop, const std::weak_ptr<Impl>& self) {
        while (const JobPtr job = nextJob(stop)) {
            // The guard is made before the question: an exit that starts in between then either
            // waits for this guard or is seen by the check.
            const ExitGuard guard;
            if (ExitGuard::isExiting()) return;
            const std::string error = fetch(*job);
            // The end of the process does not wait for the main thread to see this one.
            if (ExitGuard::isExiting()) {
                files::remove(job->partPath);
                return;
            }
            if (job->dropped) files::remove(job->partPath);
            // Holds the downloader only weakly, since it may be gone when the call runs. The count
            // and the part file are dealt with even then.
            Stage::get().post([self, job, error] {
                --pendingJobs;
                if (const auto impl = self.lock(); impl && !job->dropped) impl->finish(*job, error);
                files::remove(job->partPath);
            });
        }
    }

    void finish(const Job& job, std::string error) {
        // Erased before the callbacks, so that they see the task as ended and may start the same
        // identifier again.
        running_.erase(job.task.identifier);
        if (error.empty() && !files::rename(job.partPath, job.task.storagePath)) error = "cannot write the file";
        if (error.empty()) return onSuccess_(job.task);
        files::remove(job.partPath);
        onError_(job.task, error);
    }

    OnSuccess onSuccess_;
    OnError onError_;
    std::map<std::string, JobPtr> running_;

    std::mutex mutex_;
    std::condition_variable_any wakeUp_;
    std::deque<JobPtr> waiting_;
    std::vector<std::jthread> workers_;
};

Downloader::Downloader(OnSuccess onSuccess, OnError onError)
    : impl_(std::make_shared<Impl>(std::move(onSuccess), std::move(onError))) {}

Downloader::~Downloader() = default;

void Downloader::start(Task task) {
    impl_->start(std::move(task), impl_);
}

bool Downloader::isRunning(const std::string& identifier) const {
    return impl_->isRunning(identifier);
}

void Downloader::setCaFile(const std::string& path) {
    trustedCaFile = path;
}

int Downloader::pendingCount() {
    return pendingJobs;
}

}  // namespace engine
