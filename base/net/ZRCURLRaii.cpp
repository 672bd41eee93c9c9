#include "base/net/ZRCURLRaii.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <utility>

#include "base/Deployment.h"
#include "base/net/ExitGuard.h"
#include "base/net/TransferFailure.h"
#include "base/net/ZRHttpClient.h"
#include "platform/engine/Boundary.h"
#include "platform/engine/Downloader.h"

namespace zr::autonetwork {
namespace {

constexpr long firstSuccessStatus = 200;
constexpr long lastSuccessStatus = 299;
constexpr long verifyHostName = 2;

int giveUpAtExit(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return engine::atBoundary("A request is ended", 1, [] { return ExitGuard::isExiting() ? 1 : 0; });
}

std::string partText(const rapidjson::Value& value) {
    if (value.IsString()) return {value.GetString(), value.GetStringLength()};
    rapidjson::StringBuffer text;
    rapidjson::Writer writer(text);
    value.Accept(writer);
    return text.GetString();
}

}  // namespace

/// Appends what arrived to the sink's bytes, and takes it all, up to the sink's limit.
std::size_t ZRCURLRaii::writeResponseBody(char* bytes, std::size_t size, std::size_t count, void* sink) {
    // Taking nothing fails the transfer.
    return engine::atBoundary("A reply is refused", std::size_t{0}, [&] {
        auto& [received, limit] = *static_cast<Sink*>(sink);
        const std::size_t length = size * count;
        if (received->size() > limit || length > limit - received->size()) return std::size_t{0};
        received->insert(received->end(), bytes, bytes + length);
        return length;
    });
}

/// The header lines are kept just as the body is, each against its own limit.
std::size_t ZRCURLRaii::writeResponseHeader(char* bytes, std::size_t size, std::size_t count, void* header) {
    return writeResponseBody(bytes, size, count, header);
}

ZRCURLRaii::~ZRCURLRaii() {
    curl_.easyCleanup(handle_);
    curl_.slistFreeAll(headers_);
    curl_.mimeFree(form_);
}

bool ZRCURLRaii::prepare(const ZRHttpClient& client, ZRHttpResponse& response, char* errorBuffer) {
    if (!init(client, response, errorBuffer)) return false;

    const ZRHttpRequest& request = *response.getHttpRequest();
    using enum ZRHttpRequest::Type;
    switch (request.getRequestType()) {
        case Get: return set(CURLOPT_FOLLOWLOCATION, 1L);
        case Post:
            return request.isForm() ? initFormType(request, errorBuffer) : set(CURLOPT_POST, 1L) && setBody(request);
        case Put: return set(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(request);
        case Delete: return set(CURLOPT_CUSTOMREQUEST, "DELETE") && set(CURLOPT_FOLLOWLOCATION, 1L);
        default: std::snprintf(errorBuffer, CURL_ERROR_SIZE, "Unknown request type"); return false;
    }
}

bool ZRCURLRaii::perform(long& status) {
    result_ = curl_.easyPerform(handle_);
    if (result_ != CURLE_OK) {
        // The write functions refuse only what passes the limit.
        if (result_ == CURLE_WRITE_ERROR && errorBuffer_) {
            constexpr std::size_t megabyte = 1 << 20;
            if (body_.limit % megabyte == 0) {
                std::snprintf(errorBuffer_, CURL_ERROR_SIZE, "The reply is larger than %zu MB", body_.limit / megabyte);
            } else {
                std::snprintf(errorBuffer_, CURL_ERROR_SIZE, "The reply is larger than %zu bytes", body_.limit);
            }
        }
        return false;
    }

    const CURLcode result = curl_.easyGetinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK && status >= firstSuccessStatus && status <= lastSuccessStatus) return true;
    std::printf("Curl curl_easy_getinfo failed: %s", curl_.easyStrerror(result));
    return false;
}

bool ZRCURLRaii::configureCurlHandle(const ZRHttpClient& client, char* errorBuffer) {
    errorBuffer_ = errorBuffer;
    if (!handle_ || !set(CURLOPT_ERRORBUFFER, errorBuffer) || !set(CURLOPT_TIMEOUT, long{client.getTimeoutForRead()}) ||
        !set(CURLOPT_CONNECTTIMEOUT, long{client.getTimeoutForConnect()})) {
        return false;
    }

    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, verifyHostName);
    std::string caFile = client.getSSLVerification();
    if (caFile.empty()) caFile = deployment().caFile;
    if (!caFile.empty()) {
        set(CURLOPT_CAINFO, caFile.c_str());
        // The system's folder of certificates would otherwise be trusted as well.
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }

    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_XFERINFOFUNCTION, giveUpAtExit);
    set(CURLOPT_NOPROGRESS, 0L);
    return true;
}

bool ZRCURLRaii::init(const ZRHttpClient& client, ZRHttpResponse& response, char* errorBuffer) {
    if (!configureCurlHandle(client, errorBuffer)) return false;

    const ZRHttpRequest& request = *response.getHttpRequest();
    for (const std::string& line : request.getHeaders()) {
        curl_slist* longer = curl_.slistAppend(headers_, line.c_str());
        if (!longer) return false;
        headers_ = longer;
    }
    if (headers_ && !set(CURLOPT_HTTPHEADER, headers_)) return false;

    if (const std::string cookies = client.getCookieFilename(); !cookies.empty()) {
        if (!set(CURLOPT_COOKIEFILE, cookies.c_str()) || !set(CURLOPT_COOKIEJAR, cookies.c_str())) return false;
    }

    body_ = {&response.bodyBytes(), request.getMaxReplySize()};
    header_ = {&response.headerBytes(), request.getMaxReplySize()};
    // Once asked for over HTTPS, a reply never comes in the clear.
    const char* redirects = engine::isHttps(request.getUrl()) ? "https" : "http,https";
    return set(CURLOPT_URL, request.getUrl().c_str()) && set(CURLOPT_REDIR_PROTOCOLS_STR, redirects) &&
           set(CURLOPT_WRITEFUNCTION, writeResponseBody) && set(CURLOPT_WRITEDATA, &body_) &&
           set(CURLOPT_HEADERFUNCTION, writeResponseHeader) && set(CURLOPT_HEADERDATA, &header_);
}

bool ZRCURLRaii::initFormType(const ZRHttpRequest& request, char* errorBuffer) {
    form_ = curl_.mimeInit(handle_);
    if (!form_) return false;

    for (std::size_t i = 0; i < request.getFormFieldNames().size(); ++i) {
        const std::string& name = request.getFormFieldNames()[i];
        const std::string& path = request.getFormFilePaths()[i];
        if (name.empty() || path.empty()) continue;

        curl_mimepart* part = curl_.mimeAddpart(form_);
        if (curl_.mimeName(part, name.c_str()) != CURLE_OK || curl_.mimeFiledata(part, path.c_str()) != CURLE_OK ||
            curl_.mimeType(part, "Image/jpg") != CURLE_OK) {
            std::snprintf(errorBuffer, CURL_ERROR_SIZE, "Cannot upload %s", path.c_str());
            return false;
        }
    }
    return addFormDocument(request) && set(CURLOPT_MIMEPOST, form_);
}

bool ZRCURLRaii::addFormDocument(const ZRHttpRequest& request) {
    // Full precision, so that a decimal goes out with the very digits that were signed.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(request.getFormDocument().c_str());
    if (document.HasParseError() || !document.IsObject()) return true;

    // Through the const object, whose iterators clang compares without ambiguity.
    for (const auto& member : std::as_const(document).GetObject()) {
        // Members that share a name all carry the first one's value, as they do in the signature.
        const rapidjson::Value& value = document[member.name];
        if (!value.IsNull() && !addTextPart(member.name.GetString(), partText(value))) return false;
    }
    return true;
}

bool ZRCURLRaii::addTextPart(const char* name, std::string_view text) {
    curl_mimepart* part = curl_.mimeAddpart(form_);
    return curl_.mimeName(part, name) == CURLE_OK && curl_.mimeData(part, text.data(), text.size()) == CURLE_OK;
}

bool ZRCURLRaii::setBody(const ZRHttpRequest& request) {
    // Given a null pointer, libcurl would read the body from standard input.
    const std::vector<char>& body = request.getBody();
    return set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data()) &&
           set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
}

}  // namespace zr::autonetwork
