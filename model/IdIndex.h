#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

/// Finds a record of a list by its id in one look-up, whatever has become of the list since the last: a reload, a
/// reorder, an insertion. It keeps the places of the ids and makes them again when a place no longer holds its id, so
/// it never needs to be told of a change.
template <class Item>
class IdIndex {
public:
    explicit IdIndex(int Item::*id) : id_(id) {}

    /// A record with that id, or null when the list has none.
    const Item* find(const std::vector<Item>& items, int id) {
        if (const Item* item = lookUp(items, id)) return item;
        reindex(items);
        return lookUp(items, id);
    }

private:
    using Place = std::pair<int, std::uint32_t>;

    const Item* lookUp(const std::vector<Item>& items, int id) const {
        const auto entry = std::ranges::lower_bound(places_, id, {}, &Place::first);
        if (entry == places_.end() || entry->first != id || entry->second >= items.size()) return nullptr;
        const Item& item = items[entry->second];
        return item.*id_ == id ? &item : nullptr;
    }

    void reindex(const std::vector<Item>& items) {
        places_.clear();
        places_.reserve(items.size());
        for (std::uint32_t place = 0; place < items.size(); ++place) places_.emplace_back(items[place].*id_, place);
        // The first of an id that occurs twice.
        std::ranges::sort(places_);
    }

    int Item::*id_;
    std::vector<Place> places_;
};
