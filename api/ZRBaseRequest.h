#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api/Members.h"
#include "api/ZRTypes.h"
#include "base/net/ReplyLimits.h"
#include "base/net/ZRHttpRequest.h"

/// One signed POST to the server. A derived class gives its URL and its own members.
class ZRBaseRequest : public zr::autonetwork::ZRHttpRequest {
public:
    ZRBaseRequest();

    static std::string apiUrl(const char* path);
    static std::string secondServiceUrl(const char* path);

    /// Appends "sign": the MD5 of the salt and the members' values, sorted and joined with "&".
    static void signRequestArgument(rapidjson::Document& body);

    /// Builds the body, hands the request to the HTTP client and returns the body's text. This uses up the caller's
    /// reference, so the request must not be touched afterwards. The argument changes nothing.
    std::string sendRequest(bool needsLogin);

    /// Not owned.
    void setUserData(zr::ZRRef* userData) { userData_ = userData; }

    /// What the reply may hold; by the action in the tag, unless the request knows better.
    virtual const replies::Limits& replyLimits() const;

    /// The session record's `moment` when the request was sent.
    std::uint64_t sentAt() const { return sentAt_; }

    /// Set before the request is sent; the network thread then runs it on the data of a successful reply.
    void setReader(ReplyReader reader) { reader_ = std::move(reader); }
    const ReplyReader& reader() const { return reader_; }

protected:
    void useFormHeader();
    /// Makes the request a multipart form. A name without a path sends no file.
    void attachFiles(const std::vector<std::string>& names, const std::vector<std::string>& paths);

private:
    virtual std::string requestUrl() = 0;
    /// Appends the class's members after the common ones.
    virtual void requestArgument(rapidjson::Document& body) = 0;

    zr::ZRRef* userData_ = nullptr;
    std::uint64_t sentAt_ = 0;
    ReplyReader reader_;
};
