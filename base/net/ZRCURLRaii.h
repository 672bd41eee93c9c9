#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/Curl.h"

namespace zr::autonetwork {

class ZRHttpClient;
class ZRHttpRequest;
class ZRHttpResponse;

/// One transfer over libcurl. Neither its handle nor its connection outlives it.
class ZRCURLRaii {
public:
    ZRCURLRaii() = default;
    ZRCURLRaii(const ZRCURLRaii&) = delete;
    ZRCURLRaii& operator=(const ZRCURLRaii&) = delete;
    ~ZRCURLRaii();

    /// Sets the transfer up for the response's request. The response and the buffer must outlive this object.
    bool prepare(const ZRHttpClient& client, ZRHttpResponse& response, char* errorBuffer);
    /// True for a status from 200 to 299. `status` is left alone when none arrived.
    bool perform(long& status);
    /// What the transfer ended with; CURLE_OK also when it was never performed.
    CURLcode result() const { return result_; }

    /// Where a write function puts what arrives, and the most it takes. Public with the write functions, so that what
    /// libcurl hands them can be tried without a transfer.
    struct Sink {
        std::vector<char>* bytes = nullptr;
        std::size_t limit = 0;
    };

    /// libcurl's write function for the body; `body` is the body's sink. It takes all of what arrived, or nothing once
    /// that would pass the sink's limit.
    static std::size_t writeResponseBody(char* bytes, std::size_t size, std::size_t count, void* body);
    /// libcurl's write function for the header lines; `header` is their sink.
    static std::size_t writeResponseHeader(char* bytes, std::size_t size, std::size_t count, void* header);

private:
    bool configureCurlHandle(const ZRHttpClient& client, char* errorBuffer);
    bool init(const ZRHttpClient& client, ZRHttpResponse& response, char* errorBuffer);
    bool initFormType(const ZRHttpRequest& request, char* errorBuffer);
    bool addFormDocument(const ZRHttpRequest& request);
    bool addTextPart(const char* name, std::string_view text);
    bool setBody(const ZRHttpRequest& request);

    template <class T>
    bool set(CURLoption option, T value) {
        return curl_.easySetopt(handle_, option, value) == CURLE_OK;
    }

    const engine::Curl& curl_ = engine::curl();
    CURL* handle_ = curl_.easyInit();
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    Sink body_;
    Sink header_;
    char* errorBuffer_ = nullptr;
    CURLcode result_ = CURLE_OK;
};

}  // namespace zr::autonetwork
