/*
 * Builds, signs and sends one JSON request. sendRequest takes the common members from ZRData, lets
 * the derived class append its own, signs the lot and gives the text to the HTTP client. The order
 * is fixed, because the signature covers only members already in the body.
 */
#include "api/ZRBaseRequest.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>

#include "api/ReplyKinds.h"
#include "api/ZRData.h"
#include "api/ZRUtils.h"
#include "base/Deployment.h"
#include "base/net/ZRHttpClient.h"

namespace {

// Writes JSON without spaces, so an array of 1 and 2 becomes [1,2]. The same form serves the
// signature and the sent body.
std::string compactText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

std::vector<std::string> signedTexts(const rapidjson::Document& body) {
    std::vector<std::string> texts = {deployment().signSalt};
    for (const auto& member : body.GetObject()) {
        // A name that occurs twice counts with its first value both times.
        const rapidjson::Value& value = body.FindMember(member.name)->value;
        // Strings are signed raw, without quotes or escapes; a number such as 10 is signed as its
        // JSON text. Nulls are left out, while an empty string still adds an entry.
        if (value.IsString()) {
            texts.emplace_back(value.GetString(), value.GetStringLength());
        } else if (!value.IsNull()) {
            texts.push_back(compactText(value));
        }
    }
    return texts;
}

}  // namespace

ZRBaseRequest::ZRBaseRequest() {
    setRequestType(Type::Post);
    setHeaders({"Content-Type:application/json;charset=UTF-8"});
}

// The tag holds the action's number as text; a tag that does not start with a number reads as 0.
const replies::Limits& ZRBaseRequest::replyLimits() const {
    return replyLimitsOf(static_cast<ZRAction>(std::atoi(getTag().c_str())));
}

// Plain joining: no slash is put between the two parts.
std::string ZRBaseRequest::apiUrl(const char* path) {
    return deployment().apiUrl + path;
}

std::string ZRBaseRequest::secondServiceUrl(const char* path) {
    return deployment().secondUrl + path;
}

void ZRBaseRequest::signRequestArgument(rapidjson::Document& body) {
    std::vector<std::string> texts = signedTexts(body);
    // Sorted as text, so 10 comes before 9. With salt "s" and values "b" and 10, the joined text
    // is "10&b&s".
    std::ranges::sort(texts);

    std::string joined;
    for (const std::string& text : texts) joined += text + '&';
    // Drops the last "&". The salt is always in the list, so the text is never empty here.
    joined.pop_back();
    Members(body).add("sign", ZRUtils::MD5String(joined.data(), static_cast<int>(joined.size())));
}

std::string ZRBaseRequest::sendRequest(bool needsLogin) {
    setUrl(requestUrl());

    // Taken before the token is read, so that a request with an old token never passes for a new one.
    sentAt_ = ZRData::getInstance()->moment();
    rapidjson::Document body = ZRData::getInstance()->getBaseRequestData(needsLogin);
    requestArgument(body);
    signRequestArgument(body);

    std::string text = compactText(body);
    if (isForm()) setFormDocument(text);
    setBody(text);
    zr::autonetwork::ZRHttpClient::getInstance()->send(this);
    // The object may be gone after this, so only the local text is used below.
    release();
    return text;
}

void ZRBaseRequest::useFormHeader() {
    setHeaders({"Content-Type:multipart/form-data;charset=UTF-8"});
}

void ZRBaseRequest::attachFiles(const std::vector<std::string>& names, const std::vector<std::string>& paths) {
    // Names lead: surplus paths are ignored, and with two names and one path the second name gets
    // an empty path.
    for (std::size_t i = 0; i < names.size(); ++i) addFormFile(names[i], i < paths.size() ? paths[i] : "");
    setForm(true);
}
