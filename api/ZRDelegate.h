#pragma once

#include <string>

#include "api/ZRCallbacks.h"
#include "api/ZRTypes.h"

/// How the API client reaches the application.
///
/// All calls but the first come on the HTTP worker thread. An implementation copies the arguments and hands each call
/// to the main thread, in order; by then the requester may be gone. A request's completion callback is known here only
/// by its number, and each number comes exactly once, to be run or dropped there with `ZRCallbacks`.
class ZRDelegate {
public:
    /// A request starts that wants the requester's loading box.
    virtual void sendRequestCallback(ZRAction action, zr::ZRRef* requester) = 0;
    /// The loading box can go; with ZRCode_failed the user should hear about the network.
    virtual void receiveResponseCallback(ZRAction action, ZRCode code, zr::ZRRef* requester) = 0;
    /// The central error handling, after every readable reply.
    virtual void zrFilterCallback(ZRAction action, ZRError error, const std::string& msg) = 0;
    /// Runs the callback numbered `callback` with the other arguments.
    virtual void zrResponseCallback(ZRCallbacks::Id callback, ZRAction action, ZRError error, const std::string& msg,
                                    const json::Shared& data) = 0;
    /// The request's reply does not reach its callback, which can go.
    virtual void zrDropCallback(ZRCallbacks::Id callback) = 0;

protected:
    ~ZRDelegate() = default;
};
