#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

/// The object of a notification: a text, or nothing.
using Payload = std::optional<std::string>;
using Observer = std::function<void(const Payload&)>;

/// Named notifications between objects that do not know each other. Main thread only.
///
/// A post is synchronous and may nest. An observer that is removed during a post does not run, nor does one added.
class NotificationCenter {
public:
    static NotificationCenter& get();

    /// Ignored when the owner already observes the name. The owner is not retained, except while its observer runs;
    /// it must remove its observers before it dies, which `Node::observe` does by itself.
    void addObserver(Ref* owner, const std::string& name, Observer observer);
    void removeObserver(Ref* owner, const std::string& name);
    void removeAllObservers(Ref* owner);
    void post(const std::string& name, const Payload& payload = {});

    std::size_t observerCount() const;

private:
    struct Entry;
    using Order = std::uint64_t;

    std::map<std::string, std::map<Order, std::shared_ptr<Entry>>> byName_;
    std::map<Ref*, std::map<std::string, Order>> byOwner_;
    Order nextOrder_ = 0;
};

inline void post(const std::string& name, const Payload& payload = {}) {
    NotificationCenter::get().post(name, payload);
}

}  // namespace engine
