#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/net/ReplyLimits.h"

// What the readers of server rows have in common. A reader `bool readX(json::View row, X& item)` overwrites the fields
// whose keys the row has, so it also refreshes a record that is already filled. It returns false, with the record
// untouched, for a row that is to be skipped.

/// Asks the system to back fresh storage with large pages where it can. A studio's list spans tens of megabytes,
/// more than the processor can map at once with small pages, and sorting it visits its records in no order.
inline void preferLargePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t largePage = 2 << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + largePage - 1) & ~(largePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(largePage - 1);
    // Only a hint: without large pages the list works as before.
    if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

/// Empties `items` for `count` records, and keeps their storage: a studio's lists are long and read again on every
/// reload, and fresh storage of that size costs a fault a page. It reserves for no more than a legitimate list holds,
/// whatever `count` a reply claims.
template <class Item>
void emptyFor(std::vector<Item>& items, std::size_t count) {
    items.clear();
    const std::size_t capacity = items.capacity();
    items.reserve(std::min(count, replies::mostRows));
    if (items.capacity() != capacity) preferLargePages(items.data(), items.capacity() * sizeof(Item));
}

/// Replaces `items` with the records of an array, in its order, without the skipped rows, in the storage they had.
template <class Item, class... Options>
void readRows(json::View rows, std::vector<Item>& items, bool (*read)(json::View, Item&, Options...),
              Options... options) {
    emptyFor(items, rows.size());
    // Read in place: a record can be large.
    for (json::View row : rows) {
        if (!read(row, items.emplace_back(), options...)) items.pop_back();
    }
}

/// The records of an array, in its order, without the skipped rows: `readRows(data["rows"], readStudent)`.
template <class Item, class... Options>
std::vector<Item> readRows(json::View rows, bool (*read)(json::View, Item&, Options...), Options... options) {
    std::vector<Item> items;
    readRows(rows, items, read, options...);
    return items;
}

/// Reads a figure that the server may send with decimals, which are cut off.
inline bool readTruncated(json::View row, std::string_view key, int& field) {
    double number = 0;
    if (!row.read(key, number)) return false;
    using Limits = std::numeric_limits<int>;
    field = static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
    return true;
}

/// Sets an item's total, finished and remaining lessons, but only from a row that has both counts.
template <class Item>
void readLessonCounts(json::View row, Item& item) {
    int total = 0;
    int finished = 0;
    if (!row.read("total_course", total) || !row.read("finished_course", finished)) return;
    item.total_course = total;
    item.finished_course = finished;
    item.remaining_course = static_cast<int>(static_cast<long long>(total) - finished);
}
