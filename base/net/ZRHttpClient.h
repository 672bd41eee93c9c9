#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "base/net/ZRHttpRequest.h"
#include "base/net/ZRHttpResponse.h"

namespace zr::autonetwork {

class ZRHttpCookie;

/// The process's HTTP client. One worker thread performs the requests in the order sent and runs their callbacks.
/// Every operation may be called from any thread.
class ZRHttpClient {
public:
    static constexpr int defaultTimeout = 15;
    static constexpr int errorBufferSize = 256;

    static ZRHttpClient* getInstance();
    /// Forgets the instance. It is deleted once the requests sent so far have been answered.
    static void destroyInstance();

    /// Queues the request. The client takes a reference of its own; the caller keeps and releases theirs.
    void send(ZRHttpRequest* request);
    /// Like `send`, but on a thread of its own, beside the queue.
    void sendImmediate(ZRHttpRequest* request);

    /// The requests that were sent and whose callbacks have not returned yet.
    int pendingCount() const { return pending_; }

    /// Keeps cookies in that file; for null, in "cookieFile.txt" in the writable directory.
    void enableCookies(const char* path);
    std::string getCookieFilename() const;

    /// The certificates to trust. While it is empty the deployment's CA file serves, or else the system's store.
    void setSSLVerification(const std::string& caFile);
    std::string getSSLVerification() const;

    /// In seconds. The read time-out bounds the whole transfer.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }

    /// Performs the response's request on the calling thread. The buffer holds `errorBufferSize` bytes.
    void processResponse(ZRHttpResponse* response, char* errorBuffer);
    /// Hands the oldest finished response, if there is one, to its request's callback.
    void dispatchResponseCallbacks();

private:
    using RequestPtr = engine::RefPtr<ZRHttpRequest>;
    using ResponsePtr = engine::RefPtr<ZRHttpResponse>;

    ZRHttpClient();
    virtual ~ZRHttpClient();

    void lazyInitThreadSemphore();
    void networkThread();
    void networkThreadAlone(RequestPtr request, ResponsePtr response);
    void enqueue(ZRHttpRequest* request);
    RequestPtr waitForRequest();

    void increaseThreadCount();
    void decreaseThreadCountAndMayDeleteThis();

    std::once_flag workerStarted_;
    /// The global instance counts as one, and so does each thread.
    std::atomic<int> threadCount_ = 1;
    std::atomic<int> pending_ = 0;
    std::atomic<int> connectTimeout_ = defaultTimeout;
    std::atomic<int> readTimeout_ = defaultTimeout;
    const RequestPtr quitRequest_;

    std::mutex requestMutex_;
    std::condition_variable sleepCondition_;
    std::deque<RequestPtr> requests_;

    std::mutex responseMutex_;
    std::deque<ResponsePtr> responses_;

    mutable std::mutex settingsMutex_;
    std::string caFile_;
    std::string cookieFilename_;
    std::unique_ptr<ZRHttpCookie> cookies_;
};

}  // namespace zr::autonetwork
