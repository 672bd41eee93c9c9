#pragma once

// What every endpoint method of the facade does: gate, registration, loading box, request.

#include "api/ZR.h"
#include "api/ZRBaseRequest.h"

namespace api {

/// Who asks for what, and where the answer goes.
struct Call {
    ZRAction action;
    const ApiCompletionCallback& callback;
    zr::ZRRef* requester;
    bool show;
};

/// Registers the call and sends its request, whose reference it takes over.
void start(const Call& call, ZRBaseRequest* request, bool needsLogin);

template <class Request, class... Arguments>
ZRBaseRequest* newRequest(const Arguments&... arguments) {
    auto* request = new Request;
    request->setArgument(arguments...);
    return request;
}

/// Does nothing while nobody is signed in.
template <class Request, class... Arguments>
void send(const Call& call, const Arguments&... arguments) {
    if (ZR::getInstance()->verification()) start(call, newRequest<Request>(arguments...), true);
}

/// For the endpoints that come before a sign-in.
template <class Request, class... Arguments>
void sendUngated(const Call& call, const Arguments&... arguments) {
    start(call, newRequest<Request>(arguments...), false);
}

}  // namespace api
