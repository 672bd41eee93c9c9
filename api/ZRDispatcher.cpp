// The part of ZRData that takes a reply from the HTTP worker to the session and the delegate.

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/ZRBaseRequest.h"
#include "api/ZRData.h"
#include "base/Json.h"
#include "base/XmlDefault.h"
#include "base/net/ZRHttpResponse.h"
#include "platform/engine/Format.h"

using zr::autonetwork::ZRHttpResponse;

namespace {

// The numbers whose replies hand their data on, as they always have; a new endpoint takes a free one among them.
constexpr int firstAction = 2;
constexpr int lastAction = 127;

ZRAction actionOf(const ZRBaseRequest& request) {
    return static_cast<ZRAction>(std::atoi(request.getTag().c_str()));
}

bool passesDataOn(ZRAction action) {
    switch (action) {
        case ZRAction_onRegist:
        case ZRAction_login:
        case ZRAction_get_user_info:
        case ZRAction_update_user:
        case ZRAction_add_movement: return false;
        default: return action >= firstAction && action <= lastAction;
    }
}

void reportDropped(const ZRBaseRequest& request) {
    std::printf("\n====>>>> ref:%p\n", static_cast<void*>(request.getRequester()));
}

}  // namespace

/// The number of a request's completion callback, which the main thread lets go unless the reply is handed to it.
class ZRData::CallbackHandOver {
public:
    CallbackHandOver(ZRDelegate* delegate, const ZRBaseRequest& request)
        : delegate_(delegate), id_(request.getCompletionId()) {}
    CallbackHandOver(const CallbackHandOver&) = delete;
    CallbackHandOver& operator=(const CallbackHandOver&) = delete;
    ~CallbackHandOver() {
        if (id_ && delegate_) delegate_->zrDropCallback(id_);
    }

    bool hasCallback() const { return id_ != 0; }
    ZRCallbacks::Id take() { return std::exchange(id_, 0); }

private:
    ZRDelegate* delegate_;
    ZRCallbacks::Id id_;
};

std::shared_ptr<void> ZRData::read(const ZRBaseRequest& request, const json::Document& reply) const {
    const bool passed = reply["code"].asInt() == ZRError_success && passesDataOn(actionOf(request));
    if (!passed || !request.reader() || !awaits(request)) return nullptr;
    return request.reader()(reply["data"]);
}

void ZRData::reportFailure(ZRDelegate& delegate, const ZRBaseRequest& request, CallbackHandOver& callback) {
    const ZRAction action = actionOf(request);
    // The shop-loading screen would otherwise wait for ever.
    if (action == ZRAction_get_shop_list && callback.hasCallback()) {
        delegate.zrResponseCallback(callback.take(), action, ZRError_shopListNetworkFailure, "", {});
    }
    delegate.receiveResponseCallback(action, ZRCode_failed, request.getRequester());
}

void ZRData::onHttpRequestCompleted(zr::autonetwork::ZRHttpClient*, ZRHttpResponse* response) {
    const auto& request = static_cast<const ZRBaseRequest&>(*response->getHttpRequest());
    ZRDelegate* delegate = ZR::getInstance()->getZRDelegate();
    CallbackHandOver callback(delegate, request);
    if (!awaits(request)) return reportDropped(request);
    if (!delegate) return;

    // The user hears of a server that cannot be reached even from a request in the background.
    const bool show = request.isShow() || response->getResponseCode() == ZRHttpResponse::noStatus;
    if (!response->isSucceed()) {
        if (show) reportFailure(*delegate, request, callback);
        return;
    }
    // Parsing stops at the limits, so a hostile reply costs no more than a large legitimate one.
    const json::Limits& limits = request.replyLimits().json;
    const auto reply = std::make_shared<const json::Document>(response->getBody(), limits);
    if (const json::Refusal refusal = reply->refusal();
        refusal != json::Refusal::none && refusal != json::Refusal::notJson) {
        engine::log("HTTP %s failed: the reply passes the limit: %s", request.getUrl().c_str(),
                    json::describe(refusal, limits).c_str());
        if (show) reportFailure(*delegate, request, callback);
        return;
    }
    // A page from a proxy, say, leaves the user as unsure whether it was done as no answer at all.
    const bool isEnvelope = (*reply)["code"].isInt();
    // Read before the loading box goes, so that the screen shows what it read as the box goes, as it always did.
    const std::shared_ptr<void> reading = isEnvelope && callback.hasCallback() ? read(request, *reply) : nullptr;
    if (show) {
        delegate->receiveResponseCallback(actionOf(request), isEnvelope ? ZRCode_received : ZRCode_failed,
                                          request.getRequester());
    }
    // It checks again whether the reply is awaited: a sign-out may have come while the reader read.
    if (isEnvelope) deliver(*delegate, request, reply, reading, callback);
}

void ZRData::deliver(ZRDelegate& delegate, const ZRBaseRequest& request,
                     const std::shared_ptr<const json::Document>& document, const std::shared_ptr<void>& reading,
                     CallbackHandOver& callback) {
    const json::View reply = document->root();
    const ZRAction action = actionOf(request);
    const auto error = static_cast<ZRError>(reply["code"].asInt());
    const std::string msg = reply["msg"].asString();
    const bool succeeded = error == ZRError_success;

    {
        // Check and update are one step, or a sign-out between them would be undone.
        std::lock_guard lock(mutex_);
        if (!awaits(request)) return reportDropped(request);
        // What one reply sets is written at once, or a kill could leave an account without its token.
        const XmlDefault::Batch oneWrite;
        if (succeeded && callback.hasCallback()) updateSession(request, reply["data"]);
    }

    if (callback.hasCallback()) {
        // The main thread reads the data as parsed here, and takes in what the request's reader read from it.
        const bool passed = succeeded && passesDataOn(action);
        delegate.zrResponseCallback(callback.take(), action, error, msg,
                                    passed ? json::Shared(document, reply["data"], reading) : json::Shared());
    }
    delegate.zrFilterCallback(action, error, msg);
}

void ZRData::updateSession(const ZRBaseRequest& request, json::View data) {
    switch (actionOf(request)) {
        case ZRAction_onRegist:
        case ZRAction_login:
        case ZRAction_get_user_info:
            storeProfile(data);
            setToken(data["token"].asString(getToken()));
            break;
        case ZRAction_update_user:
            storeProfile(json::Document(std::string_view(request.getBody().data(), request.getBody().size())).root());
            break;
        case ZRAction_add_course:
        case ZRAction_getUserInfo: setNickname(data["nickname"].asString(getNickname())); break;
        case ZRAction_saveUserInfo:
            if (data.text().empty()) break;
            setNickname(getNicknameCache());
            setNicknameCache("");
            break;
        default: break;
    }
}

void ZRData::storeProfile(json::View profile) {
    setAccountID(profile["account"].asString(getAccountID()));
    setUserID(profile["user_id"].asInt(getUserID()));
    setBirthday(profile["birthday"].asString(getBirthday()));
    setNickname(profile["nickname"].asString(getNickname()));
    setGender(profile["sex"].asInt(getGender()));
    setAvatar(profile["avatar"].asString(getAvatar()));
    setAge(profile["age"].asInt(getAge()));
}
