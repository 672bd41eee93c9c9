#include "base/net/ZRHttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <new>
#include <thread>

#include "base/ZRFileUtils.h"
#include "base/net/ExitGuard.h"
#include "base/net/TransferFailure.h"
#include "base/net/ZRCURLRaii.h"
#include "base/net/ZRHttpCookie.h"
#include "platform/engine/Format.h"

namespace zr::autonetwork {
namespace {

static_assert(ZRHttpClient::errorBufferSize >= CURL_ERROR_SIZE);

std::mutex instanceMutex;
ZRHttpClient* instance = nullptr;

/// A new T whose only reference is the pointer returned.
template <class T, class... Args>
engine::RefPtr<T> makeCounted(Args... args) {
    engine::RefPtr<T> object = new T(args...);
    object->release();
    return object;
}

}  // namespace

ZRHttpClient* ZRHttpClient::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = new (std::nothrow) ZRHttpClient;
    return instance;
}

void ZRHttpClient::destroyInstance() {
    std::unique_lock lock(instanceMutex);
    ZRHttpClient* client = std::exchange(instance, nullptr);
    lock.unlock();
    if (!client) {
        std::printf("ZRHttpClient singleton is nullptr");
        return;
    }

    std::printf("ZRHttpClient::destroyInstance begin");
    client->enqueue(client->quitRequest_);
    client->decreaseThreadCountAndMayDeleteThis();
    std::printf("ZRHttpClient::destroyInstance() finished!");
}

ZRHttpClient::ZRHttpClient() : quitRequest_(makeCounted<ZRHttpRequest>()) {
    // Here, as no transfer thread runs yet: an exit at any later moment finds the guards' handler in place.
    ExitGuard::install();
    std::printf("\nIn the constructor of ZRHttpClient!");
    // The line has no end, and standard output is buffered by lines on a terminal and by blocks elsewhere.
    std::fflush(stdout);
}

ZRHttpClient::~ZRHttpClient() {
    if (cookies_ && !cookieFilename_.empty()) cookies_->writeFile();
    std::printf("ZRHttpClient destructor");
}

void ZRHttpClient::send(ZRHttpRequest* request) {
    lazyInitThreadSemphore();
    if (!request) return;
    ++pending_;
    enqueue(request);
}

void ZRHttpClient::sendImmediate(ZRHttpRequest* request) {
    if (!request) return;
    ++pending_;
    increaseThreadCount();
    std::thread(&ZRHttpClient::networkThreadAlone, this, RequestPtr(request), makeCounted<ZRHttpResponse>(request))
        .detach();
}

void ZRHttpClient::enableCookies(const char* path) {
    std::lock_guard lock(settingsMutex_);
    cookieFilename_ = path ? path : FileUtils::getInstance()->getWritablePath() + "cookieFile.txt";
    if (!cookies_) cookies_ = std::make_unique<ZRHttpCookie>();
    cookies_->setCookieFileName(cookieFilename_);
    cookies_->readFile();
}

std::string ZRHttpClient::getCookieFilename() const {
    std::lock_guard lock(settingsMutex_);
    return cookieFilename_;
}

void ZRHttpClient::setSSLVerification(const std::string& caFile) {
    std::lock_guard lock(settingsMutex_);
    caFile_ = caFile;
}

std::string ZRHttpClient::getSSLVerification() const {
    std::lock_guard lock(settingsMutex_);
    return caFile_;
}

void ZRHttpClient::processResponse(ZRHttpResponse* response, char* errorBuffer) {
    errorBuffer[0] = '\0';
    long status = ZRHttpResponse::noStatus;
    ZRCURLRaii transfer;
    const bool succeeded = transfer.prepare(*this, *response, errorBuffer) && transfer.perform(status);

    response->setResponseCode(status);
    response->setSucceed(succeeded);
    if (succeeded) return;
    response->setErrorText(errorBuffer);
    // The user is only told that the network failed; the log says why.
    if (!ExitGuard::isExiting()) {
        engine::log("HTTP %s failed: %s", response->getHttpRequest()->getUrl().c_str(),
                    describeFailure(transfer.result(), status, errorBuffer).c_str());
    }
}

void ZRHttpClient::dispatchResponseCallbacks() {
    std::unique_lock lock(responseMutex_);
    if (responses_.empty()) return;
    const ResponsePtr response = std::move(responses_.front());
    responses_.pop_front();
    lock.unlock();

    response->getHttpRequest()->deliver(this, response);
}

void ZRHttpClient::lazyInitThreadSemphore() {
    std::call_once(workerStarted_, [this] {
        // Counted before it runs, or a shutdown right now would free the client under it.
        increaseThreadCount();
        std::thread(&ZRHttpClient::networkThread, this).detach();
    });
}

void ZRHttpClient::networkThread() {
    char errorBuffer[errorBufferSize] = {};
    while (true) {
        const RequestPtr request = waitForRequest();
        if (request == quitRequest_) break;

        const ExitGuard guard;
        if (ExitGuard::isExiting()) continue;
        ResponsePtr response = makeCounted<ZRHttpResponse>(request.get());
        processResponse(response, errorBuffer);
        if (ExitGuard::isExiting()) continue;
        {
            std::lock_guard lock(responseMutex_);
            responses_.push_back(std::move(response));
        }
        dispatchResponseCallbacks();
        --pending_;
    }
    // What is still queued is released with the client.
    decreaseThreadCountAndMayDeleteThis();
}

void ZRHttpClient::networkThreadAlone(RequestPtr request, ResponsePtr response) {
    const ExitGuard guard;
    char errorBuffer[errorBufferSize] = {};
    if (!ExitGuard::isExiting()) processResponse(response, errorBuffer);
    if (!ExitGuard::isExiting()) request->deliver(this, response);
    --pending_;
    response = nullptr;
    request = nullptr;
    decreaseThreadCountAndMayDeleteThis();
}

void ZRHttpClient::enqueue(ZRHttpRequest* request) {
    {
        std::lock_guard lock(requestMutex_);
        requests_.emplace_back(request);
    }
    sleepCondition_.notify_one();
}

ZRHttpClient::RequestPtr ZRHttpClient::waitForRequest() {
    std::unique_lock lock(requestMutex_);
    sleepCondition_.wait(lock, [this] { return !requests_.empty(); });
    RequestPtr request = std::move(requests_.front());
    requests_.pop_front();
    return request;
}

void ZRHttpClient::increaseThreadCount() {
    ++threadCount_;
}

void ZRHttpClient::decreaseThreadCountAndMayDeleteThis() {
    if (--threadCount_ == 0) delete this;
}

}  // namespace zr::autonetwork
