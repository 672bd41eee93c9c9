#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/ZRTypes.h"
#include "base/Json.h"
#include "base/ZRRef.h"
#include "ui/TipsPop.h"

/// A server's answer, whatever its code.
struct Reply {
    int code;
    std::string message;
    json::View data;  ///< Valid while the handler runs.

    bool ok() const { return code == ZRError_success; }
};

/// Something that asks the server and may be gone when the answer comes. Every callback that can outlive it goes
/// through one of the wrappers here, which share its alive handle.
class Requester : public zr::ZRRef {
public:
    ~Requester() override { Requester::willDestorty(); }

    /// From now on no reply arrives and no guarded function runs.
    virtual void willDestorty();
    bool isAlive() const { return *alive_; }

    template <class Function>
    auto guarded(Function function) const {
        return [ alive = alive_, function ]<class... Arguments>(
            Arguments && ... arguments) requires std::is_invocable_v<const Function&, Arguments&...> {
            if (*alive) function(arguments...);
        };
    }

    /// For code 0 only; the central filter reports the others.
    ApiCompletionCallback onSuccess(std::function<void(json::View data)> handler) const;
    ApiCompletionCallback onSuccess(std::function<void()> handler) const;
    ApiCompletionCallback onReply(std::function<void(const Reply&)> handler) const;

protected:
    /// The box that covers the owner while a request asks for it. The owner gets only one.
    TipsPop* addLoadingBox(Node& owner, LoadingBoxOwner kind);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A node that is a requester. The scene owns it; the requester's own count is not used.
template <class Base>
class RequestingNode : public Base, public Requester {
public:
    using Base::release;
    using Base::retain;

    /// Also stops observing.
    void willDestorty() override {
        Requester::willDestorty();
        this->stopObserving();
    }
};
