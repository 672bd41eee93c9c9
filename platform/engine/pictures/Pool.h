#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/engine/Texture.h"
#include "platform/engine/pictures/Decoding.h"

namespace engine {

/// One decoding, which the thread that does it and the texture that wants it share.
struct Decoding {
    std::string path;
    int halvings = 0;
    /// Started before the picture was drawn.
    bool early = false;
    /// Of a download: the header that it was loaded by.
    std::shared_ptr<const PictureHeader> header;
    /// Cleared when nobody wants the pixels any more, so that a decoding not yet begun is skipped.
    std::atomic<bool> wanted{true};
    std::promise<pictures::Decoded> promise;
    std::future<pictures::Decoded> result = promise.get_future();
    /// For a check: runs on the main thread with the outcome.
    std::function<void(textures::Judgement)> done;

    bool isReady() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

namespace pictures {

/// Queues the decoding on a few threads that decode in the order asked for; its outcome is taken in on the main thread.
/// Where none of them could start, it is decoded on the spot, and its outcome is taken in all the same.
void decodeOnPool(std::shared_ptr<Decoding> decoding);
/// Waits until every decoding queued has its outcome.
void waitForPool();
/// Decodes on so many threads in place of the number that the pool takes of its own; before the first decoding. For
/// the bench, which compares the two; the app leaves the number to the pool.
void setDecodingThreads(int threads);
/// How many threads decode, or will once the decodings have started them: those that the system does not give at the
/// first are asked for again at each decoding.
int decodingThreads();
/// Starts one of the pool's threads, which runs `work` for as long as the process runs; throws `std::system_error` when
/// the system gives no thread. The pool's own starts a `std::thread`; the tests' fails at will.
using ThreadStart = void (*)(std::function<void()> work);
void setThreadStart(ThreadStart start);

}  // namespace pictures
}  // namespace engine
