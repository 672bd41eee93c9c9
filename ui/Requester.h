#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/ZRTypes.h"
#include "base/Json.h"
#include "base/ZRRef.h"
#include "model/Rows.h"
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
    /// For code 0 only, as `onSuccess`, for a reply that a server can make long: `read` runs on the network thread
    /// before the main thread hears of the reply, and `take` gets what it read on the main thread, to move it in. So
    /// `read` reaches nothing of the main thread's, its screen least of all, which may be gone by then.
    template <class Value>
    ApiCompletionCallback onRead(std::function<Value(json::View data)> read,
                                 std::function<void(Value& value)> take) const {
        ApiCompletionCallback callback =
            guarded([read, take](ZRAction, ZRError error, const std::string&, const json::Shared& data) {
                if (error != ZRError_success) return;
                if (auto* value = static_cast<Value*>(data.reading())) return take(*value);
                // Only a delegate that hands on the data alone, without the reader's work, gets here.
                Value value = read(data.view());
                take(value);
            });
        callback.reader = [read](json::View data) -> std::shared_ptr<void> {
            return std::make_shared<Value>(read(data));
        };
        return callback;
    }
    /// `onRead` for the records of a reply's "rows", each read by `read` (as `readRows` does), then passed through
    /// `then` where there is one, on the network thread too: a sort by name, say.
    template <class Item>
    ApiCompletionCallback onRows(bool (*read)(json::View, Item&), std::function<void(std::vector<Item>& rows)> take,
                                 std::function<void(std::vector<Item>& rows)> then = {}) const {
        const auto readAll = [read, then](json::View data) {
            std::vector<Item> items = readRows(data["rows"], read);
            if (then) then(items);
            return items;
        };
        return onRead<std::vector<Item>>(readAll, take);
    }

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
