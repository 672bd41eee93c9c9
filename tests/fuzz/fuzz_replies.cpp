// A server's reply as the worker and the handlers read it. The first byte chooses the kind of reply, under whose limits
// the JSON reader parses the text after the second, or from 128 on limits so small that a short text meets them; the
// second byte chooses a reader of server rows, which reads every object of what the parser accepts as a row and every
// array as a list of them. Every value is also read in each way that a handler may read it.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/net/ReplyLimits.h"
#include "model/Body.h"
#include "model/Courses.h"
#include "model/People.h"
#include "model/Products.h"
#include "model/Reports.h"
#include "model/Rows.h"
#include "model/Shop.h"

namespace {

const replies::Limits* const kinds[] = {&replies::studio, &replies::list, &replies::day, &replies::record};

/// Reads a row into a fresh record, then again into the same one, as a reload refreshes it; and an array as a list.
template <class Item, class... Options>
std::function<void(json::View)> rows(bool (*read)(json::View, Item&, Options...), Options... options) {
    return [=](json::View value) {
        Item item;
        if (read(value, item, options...)) read(value, item, options...);
        if (value.isArray()) (void)readRows(value, read, options...);
    };
}

const std::function<void(json::View)> readers[] = {
    rows(readBodyData),
    rows(readCourse, CourseTimes::booked),
    rows(readCourse, CourseTimes::heldIfFinished),
    rows(readCourse, CourseTimes::held),
    rows(readPlanMovement),
    rows(readOrderAsClass),
    rows(readStudent),
    [](json::View value) {
        StudentItem student;
        readStudentInfo(value, student);
        readBodyTexts(value, student);
    },
    rows(readParticipant),
    rows(readStaff),
    [](json::View value) {
        CoachItem coach;
        readCoach(value, "coach_", coach);
        readCoach(value, "", coach);
    },
    rows(readProduct),
    rows(readStudentProduct),
    rows(readOrder),
    [](json::View value) {
        std::map<int, std::string> names;
        readTargetTypes(value, names);
    },
    [](json::View value) {
        (void)readMonths(value, false);
        (void)readMonths(value, true, "元");
    },
    rows(readPeriod),
    [](json::View value) {
        ShopReportItem period;
        readPeriodDates(value, period);
    },
    rows(readShop),
};

/// Names the property that failed, as the report of an abort shows no line.
void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", property);
    std::abort();
}

/// Reads the value each way, hands it to the reader, and goes on with its members and elements. The depth stays
/// within the parser's limits. Every value but a refused text's root is there.
void readAll(json::View value, const std::function<void(json::View)>& reader, bool there = true) {
    int whole = 0;
    std::int64_t wide = 0;
    float single = 0;
    double real = 0;
    bool flag = false;
    std::string text;
    if (value.get(whole)) {
        require(value.get(wide) && wide == whole && value.get(real) && real == whole, "an int is every wider number");
    }
    value.get(wide);
    value.get(single);
    value.get(real);
    value.get(flag);
    value.get(text);
    // What is written out reads as it was, as a request may send on what a reply held: a number to its last bit and
    // its sign, a whole -0 too.
    const std::string written = value.text();
    // As the dispatcher takes data that writes as nothing for no data.
    require(written.empty() != there, "what is there can be written");
    const json::Document again(written);
    if (value.isString()) require(again.root().asString() == text, "a text reads as it was written");
    if (value.isInt()) require(again.root().asInt() == whole, "an int reads as it was written");
    if (value.isNumber()) {
        const double back = again.root().asDouble();
        require(std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(real),
                "a number reads as it was written");
    }
    if (value.isObject() || value.isArray()) reader(value);
    for (const json::Member& member : value.members()) readAll(member.value, reader);
    for (json::View element : value) readAll(element, reader);
}

/// What a text holds, counted as the limits count it.
struct Counts {
    std::size_t values = 0;
    int depth = 0;
    std::size_t elements = 0;
    std::size_t rows = 0;
};

void count(json::View value, int depth, Counts& counts) {
    ++counts.values;
    const bool nests = value.isObject() || value.isArray();
    if (nests) counts.depth = std::max(counts.depth, depth + 1);
    counts.elements = std::max(counts.elements, value.size());
    for (const json::Member& member : value.members()) {
        ++counts.values;
        count(member.value, depth + 1, counts);
    }
    for (json::View element : value) {
        if (element.isObject() || element.isArray()) ++counts.rows;
        count(element, depth + 1, counts);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t seed = data[0];
    const replies::Limits limits = seed < 128 ? *kinds[seed % std::size(kinds)]
                                              : replies::Limits{.bytes = replies::record.bytes,
                                                                .json = {.values = seed % 64u + 1u,
                                                                         .depth = seed % 7 + 1,
                                                                         .elements = seed % 11u + 1u,
                                                                         .rows = seed % 13u + 1u}};
    const auto& reader = readers[data[1] % std::size(readers)];
    const std::string_view reply(reinterpret_cast<const char*>(data + 2), size - 2);
    if (reply.size() > limits.bytes) return 0;
    const json::Document document(reply, limits.json);
    if (document.refusal() != json::Refusal::none) (void)json::describe(document.refusal(), limits.json);

    // Under limits that no input here meets, a text is refused only when it is no JSON. Of one that is JSON, the
    // reader refuses just what passes its limits, for the reason that it gives; one that is not may meet a limit
    // before the parser finds that it is not.
    const json::Document whole(reply, {.depth = 1 << 14});
    if (whole.refusal() == json::Refusal::none) {
        Counts counts;
        count(whole.root(), 0, counts);
        const json::Limits& most = limits.json;
        switch (document.refusal()) {
            case json::Refusal::none:
                require(counts.values <= most.values && counts.depth <= most.depth &&
                            counts.elements <= most.elements && counts.rows <= most.rows,
                        "what is accepted stays within the limits");
                break;
            case json::Refusal::notJson: require(false, "JSON is taken for JSON"); break;
            case json::Refusal::tooManyValues: require(counts.values > most.values, "too many values"); break;
            case json::Refusal::tooDeep: require(counts.depth > most.depth, "too deep"); break;
            case json::Refusal::tooManyElements: require(counts.elements > most.elements, "too many elements"); break;
            case json::Refusal::tooManyRows: require(counts.rows > most.rows, "too many rows"); break;
        }
    } else {
        require(whole.refusal() == json::Refusal::notJson && document.refusal() != json::Refusal::none,
                "what is no JSON is refused");
    }
    readAll(document.root(), reader, document.refusal() == json::Refusal::none);
    return 0;
}
