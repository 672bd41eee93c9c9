#include "api/Endpoint.h"

#include <functional>

#include "api/ZRData.h"

void api::start(const Call& call, ZRBaseRequest* request, bool needsLogin) {
    ZR::getInstance()->startSendRequest(call.action, call.show, call.requester);
    request->setRequester(call.requester);
    request->setShow(call.show);
    request->setCompletionCallback(call.callback);
    request->setResponseCallback(std::bind_front(&ZRData::onHttpRequestCompleted, ZRData::getInstance()));
    request->setTag(std::to_string(call.action));
    request->sendRequest(needsLogin);
}
