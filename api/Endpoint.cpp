/*
 * Registers the requester first, then fills in the request and sends it last, so that a reply
 * finds its requester, completion id, handler and tag in place.
 */
#include "api/Endpoint.h"

#include <functional>

#include "api/ZRCallbacks.h"
#include "api/ZRData.h"

void api::start(const Call& call, ZRBaseRequest* request, bool needsLogin) {
    ZR::getInstance()->startSendRequest(call.action, call.show, call.requester);
    request->setRequester(call.requester);
    request->setShow(call.show);
    // Without a delegate no reply is delivered, and nothing would let the callback go.
    if (ZR::getInstance()->getZRDelegate()) {
        request->setReader(call.callback.reader);
        request->setCompletionId(ZRCallbacks::keep(call.callback));
    }
    request->setResponseCallback(std::bind_front(&ZRData::onHttpRequestCompleted, ZRData::getInstance()));
    // The tag carries the action's number as decimal text: 12 becomes "12".
    request->setTag(std::to_string(call.action));
    request->setMaxReplySize(request->replyLimits().bytes);
    request->sendRequest(needsLogin);
}
