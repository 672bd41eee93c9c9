#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace engine::files {
namespace {

std::string assetRoot;
std::string writable;
std::vector<std::string> searchPaths;

constexpr std::string_view uniqueLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t uniqueLength = 8;
// What `writeAtomically` and the downloader put before the random letters.
constexpr std::string_view leftoverMarks[] = {".new.", ".part."};

bool isLeftover(std::string_view name) {
    if (name.size() <= uniqueLength) return false;
    const std::string_view letters = name.substr(name.size() - uniqueLength);
    if (letters.find_first_not_of(uniqueLetters) != std::string_view::npos) return false;
    name.remove_suffix(uniqueLength);
    for (const std::string_view mark : leftoverMarks) {
        if (name.size() > mark.size() && name.ends_with(mark)) return true;
    }
    return false;
}

#ifdef VANTOR_CRASH_HOOK
/// The tests' crash hook: with VANTOR_CRASH_AT=N the process dies just before its Nth fsync or rename, as a kill or a
/// power cut would end it; with 0 it only counts them on standard error.
void beforeDurableStep() {
    static const char* const setting = std::getenv("VANTOR_CRASH_AT");
    if (!setting) return;
    static std::atomic<long> steps = 0;
    const long step = ++steps;
    std::fprintf(stderr, "durable step %ld\n", step);
    if (step == std::atol(setting)) ::kill(getpid(), SIGKILL);
}
#else
void beforeDurableStep() {}
#endif

/// The one thread that writes files for `writeLater`, and closes the replaced files that `replace` held open. It lives
/// as long as the process, as the HTTP worker may hand it the settings while the process ends. A write that fails stays
/// with it, and is tried again each `retrySeconds` until it lands or newer content for that file takes its place.
class Writer {
public:
    /// Content for `path`, or for `otherwise` where `path` cannot be written.
    struct Write {
        std::string path;
        std::string otherwise;
        std::string content;
        std::function<void(bool)> landed;

        bool sameFiles(const Write& other) const {
            return (path == other.path && otherwise == other.otherwise) ||
                   (!otherwise.empty() && path == other.otherwise && otherwise == other.path);
        }
    };

    static Writer& get() {
        static Writer* const writer = new Writer;
        return *writer;
    }

    void hand(Write write) {
        {
            const std::lock_guard lock(mutex_);
            std::erase_if(failed_, [&write](const Write& failed) { return failed.sameFiles(write); });
            const auto waiting =
                std::ranges::find_if(waiting_, [&write](const Write& in) { return in.sameFiles(write); });
            if (waiting == waiting_.end()) {
                waiting_.push_back(std::move(write));
            } else {
                *waiting = std::move(write);
            }
        }
        changed_.notify_all();
    }

    void release(int descriptor) {
        {
            const std::lock_guard lock(mutex_);
            releasing_.push_back(descriptor);
        }
        changed_.notify_all();
    }

    /// Content that failed counts as done here: it waits for the disk, and no caller may wait with it.
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.empty() && releasing_.empty() && !busy_; });
    }

    bool failing(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return failing_.contains(path);
    }

private:
    static constexpr auto retrySeconds = std::chrono::seconds(1);

    /// How one try of a write went, file by file.
    struct Outcome {
        bool written = false;
        int cause = 0;
        bool otherwiseTried = false;
        bool otherwiseWritten = false;
        int otherwiseCause = 0;

        bool landed() const { return written || otherwiseWritten; }
    };

    Writer() {
        std::thread([this] { run(); }).detach();
    }

    void run() {
        std::unique_lock lock(mutex_);
        const auto handed = [this] { return !waiting_.empty() || !releasing_.empty(); };
        while (true) {
            if (!releasing_.empty()) {
                const std::vector<int> descriptors = std::exchange(releasing_, {});
                busy_ = true;
                lock.unlock();
                for (const int descriptor : descriptors) close(descriptor);
                lock.lock();
                busy_ = false;
                changed_.notify_all();
                continue;
            }
            if (waiting_.empty() && !failed_.empty()) {
                // A new hand-over does not wait for the pause; the failed ones go again after it.
                if (!changed_.wait_for(lock, retrySeconds, handed)) {
                    for (Write& write : failed_) waiting_.push_back(std::move(write));
                    failed_.clear();
                }
                continue;
            }
            changed_.wait(lock, handed);
            if (waiting_.empty()) continue;
            // In the order of their first hand-over, so that a file that changes all the time holds up no other.
            Write write = std::move(waiting_.front());
            waiting_.pop_front();
            busy_ = true;
            lock.unlock();
            const Outcome outcome = tryWrite(write);
            if (write.landed) write.landed(outcome.landed());
            lock.lock();
            busy_ = false;
            note(write, outcome);
            // Unless newer content came meanwhile, which then goes in its place.
            if (!outcome.landed() &&
                std::ranges::none_of(waiting_, [&write](const Write& in) { return in.sameFiles(write); })) {
                failed_.push_back(std::move(write));
            }
            changed_.notify_all();
        }
    }

    static Outcome tryWrite(const Write& write) {
        Outcome outcome;
        outcome.written = writeAtomically(write.path, write.content);
        outcome.cause = errno;
        if (outcome.written || write.otherwise.empty()) return outcome;
        outcome.otherwiseTried = true;
        outcome.otherwiseWritten = writeAtomically(write.otherwise, write.content);
        outcome.otherwiseCause = errno;
        return outcome;
    }

    /// One line when a file stops reaching the disk, and one when it is back: not one for each try.
    void note(const Write& write, const Outcome& outcome) {
        const bool started = mark(write.path, outcome.written);
        const bool otherStarted = outcome.otherwiseTried && mark(write.otherwise, outcome.otherwiseWritten);
        if (outcome.otherwiseWritten) {
            if (started) {
                std::fprintf(stderr, "Cannot write %s (%s); %s takes its content\n", write.path.c_str(),
                             std::strerror(outcome.cause), write.otherwise.c_str());
            }
        } else if (outcome.otherwiseTried) {
            if (started || otherStarted) {
                std::fprintf(stderr, "Cannot write %s (%s) nor %s (%s); it is kept and tried again\n",
                             write.path.c_str(), std::strerror(outcome.cause), write.otherwise.c_str(),
                             std::strerror(outcome.otherwiseCause));
            }
        } else if (started) {
            std::fprintf(stderr, "Cannot write %s (%s); it is kept and tried again\n", write.path.c_str(),
                         std::strerror(outcome.cause));
        }
    }

    /// Whether the file has just started failing; says so when it is written again.
    bool mark(const std::string& path, bool written) {
        if (!written) return failing_.insert(path).second;
        if (failing_.erase(path) > 0) std::fprintf(stderr, "%s is written again\n", path.c_str());
        return false;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Write> waiting_;
    std::vector<Write> failed_;
    std::vector<int> releasing_;
    std::set<std::string> failing_;
    bool busy_ = false;
};

std::string asDirectory(const std::string& path) {
    return path.empty() || path.ends_with('/') ? path : path + '/';
}

bool isFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written <= 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

}  // namespace

void setAssetRoot(const std::string& directory) {
    assetRoot = asDirectory(directory);
}

void setWritablePath(const std::string& directory) {
    writable = asDirectory(directory);
}

const std::string& writablePath() {
    return writable;
}

void setSearchPaths(std::vector<std::string> directories) {
    searchPaths = std::move(directories);
}

std::string locate(const std::string& name) {
    if (name.empty()) return {};
    if (name.starts_with('/')) return isFile(name) ? name : std::string();
    for (const std::string& directory : searchPaths) {
        std::string path = (directory.starts_with('/') ? "" : assetRoot) + asDirectory(directory) + name;
        if (isFile(path)) return path;
    }
    return isFile(assetRoot + name) ? assetRoot + name : std::string();
}

std::optional<std::string> read(const std::string& name) {
    std::ifstream file(locate(name), std::ios::binary);
    if (!file) return {};
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

Found readAtMost(const std::string& path, std::size_t maxBytes) {
    // Not blocking, or a pipe in the file's place would hold the caller up until something writes to it.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {.kind = errno == ENOENT ? Found::Kind::nothing : Found::Kind::unreadable, .error = errno};
    const auto closed = [descriptor](Found found) {
        const int cause = errno;
        close(descriptor);
        errno = cause;
        return found;
    };
    struct stat status;
    if (fstat(descriptor, &status) != 0) return closed({.kind = Found::Kind::unreadable, .error = errno});
    if (!S_ISREG(status.st_mode)) return closed({.kind = Found::Kind::notAFile});
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return closed({.kind = Found::Kind::tooLarge});
    Found found{.kind = Found::Kind::file};
    // It may grow while it is read: one byte past the bound tells.
    found.content.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    while (size < found.content.size()) {
        const ssize_t got = ::read(descriptor, found.content.data() + size, found.content.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return closed({.kind = Found::Kind::unreadable, .error = errno});
        if (got == 0) break;
        size += got;
        if (size == found.content.size() && size <= maxBytes) found.content.resize(std::min(size * 2, maxBytes + 1));
    }
    if (size > maxBytes) return closed({.kind = Found::Kind::tooLarge});
    found.content.resize(size);
    return closed(std::move(found));
}

std::string keepAside(const std::string& path, std::initializer_list<std::string_view> companions) {
    // A name that nothing took before, not even a link that leads nowhere, nor with the ending of a companion.
    struct stat status;
    const auto taken = [&](const std::string& name) {
        if (lstat(name.c_str(), &status) == 0) return true;
        return std::ranges::any_of(companions, [&](std::string_view ending) {
            return lstat((name + std::string(ending)).c_str(), &status) == 0;
        });
    };
    std::string aside = path + ".unreadable";
    for (int number = 2; taken(aside); ++number) aside = path + ".unreadable-" + std::to_string(number);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
    const int cause = errno;
    for (std::string_view ending : companions) {
        const std::string companion = path + std::string(ending);
        if (lstat(companion.c_str(), &status) == 0)
            std::rename(companion.c_str(), (aside + std::string(ending)).c_str());
    }
    errno = cause;
    return aside;
}

bool writeAtomically(const std::string& path, std::string_view content) {
    const auto [descriptor, temporary] = createUnique(path + ".new.");
    if (descriptor < 0) return false;
    // On the disk before the rename, or a power cut could leave the new name on an empty file.
    const bool written = writeAll(descriptor, content) && sync(descriptor);
    if (close(descriptor) == 0 && written && rename(temporary, path)) return syncFolderOf(path);
    // The caller hears why, not why the clean-up failed.
    const int cause = errno;
    remove(temporary);
    errno = cause;
    return false;
}

void writeLater(const std::string& path, std::string content) {
    Writer::get().hand({.path = path, .content = std::move(content)});
}

void writeEitherLater(const std::string& first, const std::string& second, std::string content,
                      std::function<void(bool landed)> landed) {
    Writer::get().hand(
        {.path = first, .otherwise = second, .content = std::move(content), .landed = std::move(landed)});
}

void waitForWrites() {
    Writer::get().wait();
}

bool failing(const std::string& path) {
    return Writer::get().failing(path);
}

void removeLeftovers(const std::string& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (isLeftover(entry.path().filename().native()) && entry.is_regular_file(error)) remove(entry.path());
    }
}

NewFile createUnique(const std::string& prefix) {
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        unsigned char random[uniqueLength];
        if (getrandom(random, sizeof random, 0) != sizeof random) return {};
        std::string path = prefix;
        for (const unsigned char byte : random) path += uniqueLetters[byte % uniqueLetters.size()];
        // Exclusive creation also refuses a link of that name, even one that leads nowhere.
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) return {descriptor, std::move(path)};
        if (errno != EEXIST) return {};
    }
    return {};
}

bool remove(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool rename(const std::string& from, const std::string& to) {
    beforeDurableStep();
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool replace(const std::string& from, const std::string& to) {
    // Held open across the rename, the old file is freed only when the writer thread closes it.
    const int old = open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool renamed = rename(from, to);
    if (old >= 0) Writer::get().release(old);
    return renamed;
}

bool sync(int descriptor) {
    beforeDurableStep();
    return fsync(descriptor) == 0;
}

bool syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = sync(descriptor);
    return close(descriptor) == 0 && synced;
}

}  // namespace engine::files
