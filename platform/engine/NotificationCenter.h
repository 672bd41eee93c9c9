#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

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
    /// In the order in which they were added, which is the order in which they run.
    using Entries = std::map<Order, std::shared_ptr<Entry>>;

    void remove(const std::string& name, Entries::iterator entry);

    // A list of many rows adds and removes an observer for each row: each of these takes constant time.
    std::map<std::string, Entries> byName_;
    std::unordered_map<Ref*, std::map<std::string, Entries::iterator>> byOwner_;
    Order nextOrder_ = 0;
};

inline void post(const std::string& name, const Payload& payload = {}) {
    NotificationCenter::get().post(name, payload);
}

}  // namespace engine
