/*
 * Keeps every observer in two indexes: by name, in running order, and by owner, where each
 * registration is an iterator into the first. Adding and removing must change both together, or a
 * stale iterator would remain. A post walks its own copy of the entries, so observers may add,
 * remove or post meanwhile.
 */
#include "platform/engine/NotificationCenter.h"

#include <vector>

namespace engine {

struct NotificationCenter::Entry {
    Ref* owner;  ///< Null once removed.
    Observer observer;
};

NotificationCenter& NotificationCenter::get() {
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(Ref* owner, const std::string& name, Observer observer) {
    const auto [registration, isNew] = byOwner_[owner].try_emplace(name);
    if (!isNew) return;
    Entries& entries = byName_[name];
    // Order numbers only grow, so the end is the right hint and insertion takes constant time.
    registration->second =
        entries.emplace_hint(entries.end(), nextOrder_++, std::make_shared<Entry>(Entry{owner, std::move(observer)}));
}

void NotificationCenter::remove(const std::string& name, Entries::iterator entry) {
    // A post under way may still hold this entry in its copy; the null owner makes it pass over
    // it.
    entry->second->owner = nullptr;
    byName_[name].erase(entry);
}

void NotificationCenter::removeObserver(Ref* owner, const std::string& name) {
    const auto names = byOwner_.find(owner);
    if (names == byOwner_.end()) return;
    if (const auto registration = names->second.extract(name)) remove(name, registration.mapped());
    if (names->second.empty()) byOwner_.erase(names);
}

void NotificationCenter::removeAllObservers(Ref* owner) {
    const auto names = byOwner_.find(owner);
    if (names == byOwner_.end()) return;
    const auto registrations = std::move(names->second);
    // The registrations were moved out first, so the loop walks a local map.
    byOwner_.erase(names);
    for (const auto& [name, entry] : registrations) remove(name, entry);
}

void NotificationCenter::post(const std::string& name, const Payload& payload) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return;

    std::vector<std::shared_ptr<Entry>> entries;
    // Sharing the entries keeps a running function alive even when it removes itself.
    for (const auto& [order, entry] : found->second) entries.push_back(entry);
    for (const auto& entry : entries) {
        // An owner without references is inside its destructor.
        if (!entry->owner || entry->owner->referenceCount() == 0) continue;
        // Keeps the owner alive until its observer returns, even if that drops the last other
        // reference.
        const RefPtr<Ref> alive(entry->owner);
        entry->observer(payload);
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::size_t count = 0;
    for (const auto& [name, entries] : byName_) count += entries.size();
    return count;
}

}  // namespace engine
