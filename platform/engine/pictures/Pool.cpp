#include "platform/engine/pictures/Pool.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/Stage.h"
#include "platform/engine/pictures/Budget.h"

namespace engine::pictures {
namespace {

/// The number of threads that the bench chose, or 0 for the pool's own.
std::atomic<int> chosenThreads{0};

/// About half the cores, as a phone's loaders of pictures take, so that the main thread and the drawing keep theirs.
/// How many of them decode at once is the memory's to say: see `decode`.
int threadsOfTheCores() {
    return std::max(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2);
}

/// A few threads that decode, in the order asked for; each outcome is taken in on the main thread.
class DecodingPool {
public:
    void add(std::shared_ptr<Decoding> decoding) {
        {
            const std::lock_guard lock(mutex_);
            // They wait for work for as long as the process runs.
            if (!std::exchange(started_, true)) {
                for (int i = 0; i < decodingThreads(); ++i) std::thread([this] { work(); }).detach();
            }
            queue_.push_back(std::move(decoding));
            ++underWay_;
        }
        wake_.notify_one();
    }

    /// Until every decoding added has its outcome.
    void waitForAll() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return underWay_ == 0; });
    }

private:
    void work() {
        // Below the main thread and the drawing, as a phone's loaders of pictures run: on Linux the niceness of a
        // thread is its own.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        pthread_setname_np(pthread_self(), "decoding");
        for (;;) {
            std::shared_ptr<Decoding> decoding;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                decoding = std::move(queue_.front());
                queue_.pop_front();
            }
            decoding->promise.set_value(
                decoding->wanted ? decode(decoding->path, decoding->halvings, decoding->header.get(), &decoding->wanted)
                                 : Decoded{});
            Stage::get().post([] { budget().takeIn(); });
            {
                const std::lock_guard lock(mutex_);
                --underWay_;
            }
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Decoding>> queue_;
    bool started_ = false;
    int underWay_ = 0;
};

DecodingPool& pool() {
    static auto* pool = new DecodingPool;
    return *pool;
}

}  // namespace

void decodeOnPool(std::shared_ptr<Decoding> decoding) {
    pool().add(std::move(decoding));
}

void waitForPool() {
    pool().waitForAll();
}

void setDecodingThreads(int threads) {
    chosenThreads = threads;
}

int decodingThreads() {
    return chosenThreads > 0 ? chosenThreads.load() : threadsOfTheCores();
}

}  // namespace engine::pictures
