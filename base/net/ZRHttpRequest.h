#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ZRRef.h"
#include "base/net/ReplyLimits.h"
#include "platform/engine/Ref.h"

namespace zr::autonetwork {

class ZRHttpClient;
class ZRHttpResponse;

/// One HTTP request and whom to tell about its response. Made with `new`; not to be changed once it is sent.
class ZRHttpRequest : public ZRRef {
public:
    enum class Type { Get, Post, Put, Delete, None };
    using ResponseCallback = std::function<void(ZRHttpClient*, ZRHttpResponse*)>;
    using Selector = void (ZRRef::*)(ZRHttpClient*, ZRHttpResponse*);

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    /// The bytes that a POST or a PUT sends.
    void setBody(std::string_view bytes) { body_.assign(bytes.begin(), bytes.end()); }
    const std::vector<char>& getBody() const { return body_; }

    /// The most bytes that the reply may hold, counted as it is unpacked; the transfer fails past them.
    void setMaxReplySize(std::size_t bytes) { maxReplySize_ = bytes; }
    std::size_t getMaxReplySize() const { return maxReplySize_; }

    /// Complete lines, such as "Accept:*".
    void setHeaders(std::vector<std::string> lines) { headers_ = std::move(lines); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    /// Sends a POST as a multipart form: the files first, then one part for each member of the form document.
    void setForm(bool form) { form_ = form; }
    bool isForm() const { return form_; }
    /// The text of a JSON object.
    void setFormDocument(std::string json) { formDocument_ = std::move(json); }
    const std::string& getFormDocument() const { return formDocument_; }
    /// A part with an empty name or path is not sent.
    void addFormFile(std::string name, std::string path);
    const std::vector<std::string>& getFormFieldNames() const { return formFieldNames_; }
    const std::vector<std::string>& getFormFilePaths() const { return formFilePaths_; }

    /// Runs on the thread of the transfer.
    void setResponseCallback(ResponseCallback callback) { responseCallback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return responseCallback_; }
    /// Serves when there is no response callback. The request holds a reference to the target.
    void setResponseTarget(ZRRef* target, Selector selector);
    /// Calls the response callback, else the target, else nothing.
    void deliver(ZRHttpClient* client, ZRHttpResponse* response) const;

    // The rest is carried for the request's owner; the client reads none of it.

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    /// No reference is held: the requester may be gone when the response arrives.
    void setRequester(ZRRef* requester) { requester_ = requester; }
    ZRRef* getRequester() const { return requester_; }

    /// Whether a loading box is shown while the request runs.
    void setShow(bool show) { show_ = show; }
    bool isShow() const { return show_; }

    /// The number by which the owner finds, on its own thread, what is to run with the response; 0 is nothing.
    void setCompletionId(std::uint64_t id) { completionId_ = id; }
    std::uint64_t getCompletionId() const { return completionId_; }

private:
    Type type_ = Type::None;
    std::string url_;
    std::vector<char> body_;
    std::size_t maxReplySize_ = replies::list.bytes;
    std::vector<std::string> headers_;

    bool form_ = false;
    std::string formDocument_;
    std::vector<std::string> formFieldNames_;
    std::vector<std::string> formFilePaths_;

    ResponseCallback responseCallback_;
    engine::RefPtr<ZRRef> target_;
    Selector selector_ = nullptr;

    std::string tag_;
    void* userData_ = nullptr;
    ZRRef* requester_ = nullptr;
    bool show_ = true;
    std::uint64_t completionId_ = 0;
};

}  // namespace zr::autonetwork
