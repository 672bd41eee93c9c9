// A server's reply as the worker reads it: the first byte chooses the kind of reply, whose limits the JSON reader
// parses the rest under, and every value of what it accepts is read in each way a handler may read it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/net/ReplyLimits.h"

namespace {

const replies::Limits* const kinds[] = {&replies::studio, &replies::list, &replies::day, &replies::record};

/// Reads the value each way, and its members and elements in turn. The depth stays within the reader's limits.
void readAll(json::View value) {
    int whole = 0;
    std::int64_t wide = 0;
    float single = 0;
    double real = 0;
    bool flag = false;
    std::string text;
    value.get(whole);
    value.get(wide);
    value.get(single);
    value.get(real);
    value.get(flag);
    value.get(text);
    (void)value.text();
    (void)value["data"];
    (void)value[std::size_t{0}];
    for (const json::Member& member : value.members()) readAll(member.value);
    for (json::View element : value) readAll(element);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const replies::Limits& limits = *kinds[data[0] % std::size(kinds)];
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    if (reply.size() > limits.bytes) return 0;
    const json::Document document(reply, limits.json);
    if (document.refusal() != json::Refusal::none) (void)json::describe(document.refusal(), limits.json);
    readAll(document.root());
    return 0;
}
