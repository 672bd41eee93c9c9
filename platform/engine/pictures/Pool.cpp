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
#include <utility>

#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"
#include "platform/engine/pictures/Budget.h"

namespace engine::pictures {
namespace {

/// The number of threads that the bench chose, or 0 for the pool's own.
std::atomic<int> chosenThreads{0};

/// How the pool starts a thread.
std::atomic<ThreadStart> threadStart{[](std::function<void()> work) { std::thread(std::move(work)).detach(); }};

/// About half the cores, as a phone's loaders of pictures take, so that the main thread and the drawing keep theirs.
/// How many of them decode at once is the memory's to say: see `decode`.
int threadsOfTheCores() {
    return std::max(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2);
}

/// A few threads that decode, in the order asked for; each outcome is taken in on the main thread.
class DecodingPool {
public:
    void add(std::shared_ptr<Decoding> decoding) {
        bool queued = false;
        {
            const std::lock_guard lock(mutex_);
            startThreads();
            if (threads_ > 0) {
                queue_.push_back(decoding);
                ++underWay_;
                queued = true;
            }
        }
        if (queued) return wake_.notify_one();
        // Where no thread could start, it is decoded on the spot, in the frame, as pictures were before the pool.
        run(*decoding);
    }

    /// Until every decoding added has its outcome.
    void waitForAll() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return underWay_ == 0; });
    }

private:
    /// Starts those of its threads that it lacks, while the system gives them; those that it does not give are asked
    /// for again at the next decoding, as a want of threads passes.
    void startThreads() {
        while (threads_ < decodingThreads()) {
            try {
                // They wait for work for as long as the process runs.
                threadStart.load()([this] { work(); });
            } catch (const std::exception& error) {
                if (std::exchange(lackingSaid_, threads_) != threads_) {
                    log("Pictures are decoded on %d of the %d threads meant for them: %s", threads_, decodingThreads(),
                        error.what());
                }
                return;
            }
            ++threads_;
        }
    }

    static void run(Decoding& decoding) {
        decoding.promise.set_value(
            decoding.wanted ? decode(decoding.path, decoding.halvings, decoding.header.get(), &decoding.wanted)
                            : Decoded{});
        Stage::get().post([] { budget().takeIn(); });
    }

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
            run(*decoding);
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
    int threads_ = 0;
    /// How many threads it had when it last said that it lacked some.
    int lackingSaid_ = -1;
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

void setThreadStart(ThreadStart start) {
    threadStart = start;
}

int decodingThreads() {
    return chosenThreads > 0 ? chosenThreads.load() : threadsOfTheCores();
}

}  // namespace engine::pictures
