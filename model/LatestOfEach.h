#pragma once

#include <unordered_map>
#include <vector>

/// One record for each id: the last that has it, in the place of the first.
template <class Item>
std::vector<Item> latestOfEach(const std::vector<Item>& items, int Item::*id) {
    std::vector<Item> latest;
    std::unordered_map<int, std::size_t> places;
    for (const Item& item : items) {
        const auto [place, isNew] = places.try_emplace(item.*id, latest.size());
        (isNew ? latest.emplace_back() : latest[place->second]) = item;
    }
    return latest;
}
