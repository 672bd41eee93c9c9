#include "api/ZRCallbacks.h"

#include <unordered_map>
#include <utility>

namespace {

struct Table {
    ZRCallbacks::Id last = 0;
    std::unordered_map<ZRCallbacks::Id, ApiCompletionCallback> waiting;
};

Table& table() {
    // Never destroyed: a callback may hold nodes, which must not go in the process's last moments.
    static auto* const instance = new Table;
    return *instance;
}

}  // namespace

ZRCallbacks::Id ZRCallbacks::keep(ApiCompletionCallback callback) {
    if (!callback) return 0;
    Table& callbacks = table();
    callbacks.waiting.emplace(++callbacks.last, std::move(callback));
    return callbacks.last;
}

void ZRCallbacks::run(Id id, ZRAction action, ZRError error, const std::string& msg, const json::Shared& data) {
    auto entry = table().waiting.extract(id);
    // Out of the table first, since the callback may send requests of its own.
    if (!entry.empty()) entry.mapped()(action, error, msg, data);
}

void ZRCallbacks::drop(Id id) {
    // Destroyed once out of the table, as it may hold a screen whose end sends a request.
    auto entry = table().waiting.extract(id);
}

std::size_t ZRCallbacks::waiting() {
    return table().waiting.size();
}
