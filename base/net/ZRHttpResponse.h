#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/net/ZRHttpRequest.h"

namespace zr::autonetwork {

/// The outcome of one request, to which it holds a reference.
class ZRHttpResponse : public ZRRef {
public:
    /// The response code of a transfer that ended before a status arrived.
    static constexpr long noStatus = -1;

    explicit ZRHttpResponse(ZRHttpRequest* request) : request_(request) {}

    ZRHttpRequest* getHttpRequest() const { return request_; }

    /// True when the transfer completed with a status from 200 to 299.
    bool isSucceed() const { return succeed_; }
    void setSucceed(bool succeed) { succeed_ = succeed; }

    long getResponseCode() const { return responseCode_; }
    void setResponseCode(long code) { responseCode_ = code; }

    const std::string& getErrorText() const { return errorText_; }
    void setErrorText(std::string text) { errorText_ = std::move(text); }

    /// Whatever arrived, also when the transfer failed.
    std::string_view getBody() const { return {body_.data(), body_.size()}; }
    std::string_view getHeader() const { return {header_.data(), header_.size()}; }
    std::vector<char>& bodyBytes() { return body_; }
    std::vector<char>& headerBytes() { return header_; }

private:
    engine::RefPtr<ZRHttpRequest> request_;
    bool succeed_ = false;
    std::vector<char> body_;
    std::vector<char> header_;
    long responseCode_ = noStatus;
    std::string errorText_;
};

}  // namespace zr::autonetwork
