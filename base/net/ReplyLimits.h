#pragma once

#include <cstddef>

#include "base/Json.h"

/// What a server's reply may hold, in bytes as it is unpacked and in parsed values, by the kind of reply. Each bound
/// lies above the largest legitimate reply of its kind and keeps a hostile one to a small share of the memory. A reply
/// past any of them is refused whole, as a failed transfer.
namespace replies {

struct Limits {
    std::size_t bytes;
    json::Limits json;
};

/// The most rows that a legitimate list holds: the members of the largest studio served, 100,000, with room to grow.
inline constexpr std::size_t mostRows = 150'000;

// The deepest legitimate reply, a class report, nests 7 levels: the envelope, its data, the members, a member, the
// member's runs of heart rates and a run.
constexpr int depth = 16;

/// A studio's member list comes in one reply: 100,000 members take 29 MB and 2.7 million values, and 39 MB with
/// rows a third longer. Its orders may bring a row of targets each.
inline constexpr Limits studio{
    .bytes = std::size_t{64} << 20,
    .json = {.values = std::size_t{4} << 20, .depth = depth, .elements = mostRows, .rows = 2 * mostRows}};

/// Lists of a coach, a member or a week, catalogues and reports. The largest, a class report, holds a heart rate for
/// every second of each member's class: 50 members in 4 hours are 720,000 values in 2.9 MB.
inline constexpr Limits list{
    .bytes = std::size_t{8} << 20,
    .json = {.values = std::size_t{1} << 20, .depth = depth, .elements = 50'000, .rows = 20'000}};

/// The courses of one coach on one day, each with its members, which the workbench shows all at once.
inline constexpr Limits day{
    .bytes = std::size_t{1} << 20,
    .json = {.values = std::size_t{256} << 10, .depth = depth, .elements = 5'000, .rows = 5'000}};

/// One record, or an acknowledgement.
inline constexpr Limits record{
    .bytes = std::size_t{1} << 20,
    .json = {.values = std::size_t{64} << 10, .depth = depth, .elements = 10'000, .rows = 2'000}};

}  // namespace replies
