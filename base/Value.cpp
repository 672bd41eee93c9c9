/*
 * Keeps one value of a type chosen at run time in a union with a tag, and converts it when it is
 * read. Scalars lie in the union itself, while texts and containers are heap objects with this
 * value as their one owner. `type_` must therefore match the member in use, because copying,
 * comparing and freeing all go by it. The writable accessors change the type through `reset`,
 * which frees the old content first. `asInt` and `asDouble` call each other, but for separate
 * types, so the calls end.
 */
#include "base/Value.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/Numbers.h"
#include "platform/engine/Format.h"

namespace zr {

using enum Value::Type;

// The const accessors return references to the empty containers below when the type does not
// match, so no temporary is needed.
const Value Value::Null;
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;

namespace {

/// Toward zero, and to the nearest end of the range for a number outside it.
template <class T>
T truncated(double number) {
    using Limits = std::numeric_limits<T>;
    // Converting a double that is out of range or NaN to an integer is undefined, so both are
    // dealt with first. As int, 3e9 gives 2147483647 and -1.9 gives -1; as unsigned, -1.9 gives 0.
    return std::isnan(number) ? 0 : static_cast<T>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

bool isNear(double a, double b, double tolerance) {
    // The first test is needed for equal infinities, whose difference is NaN. The tolerance is
    // absolute and does not grow with the numbers.
    return a == b || std::abs(a - b) <= tolerance;
}

std::string describe(const Value& value, int depth) {
    const std::string indent(depth, '\t');
    std::string entries;
    const auto addEntry = [&](const std::string& key, const Value& entry) {
        entries += indent + '\t' + key + ": " + describe(entry, depth + 1);
    };
    // Reads `entries` by reference, so it may be called only after the entries have been added. A
    // nested container starts on a new line below its key; at depth 0 `getDescription` supplies
    // that line break.
    const auto enclosed = [&](const char* open, const char* close) {
        return (depth > 0 ? "\n" : "") + indent + open + entries + indent + close;
    };

    switch (value.getType()) {
        case Vector:
            for (int index = 0; const Value& entry : value.asValueVector()) addEntry(std::to_string(index++), entry);
            return enclosed("[\n", "]\n");
        case Map:
            // The map is unordered, so the order of the lines is not fixed.
            for (const auto& [key, entry] : value.asValueMap()) addEntry(key, entry);
            return enclosed("{\n", "}\n");
        case IntKeyMap:
            for (const auto& [key, entry] : value.asIntKeyMap()) addEntry(std::to_string(key), entry);
            return enclosed("{\n", "}\n");
        default: return value.asString() + '\n';
    }
}

}  // namespace

// Without this overload a literal would become a `Value(bool)`, since pointer to bool is a
// built-in conversion and ranks before one to std::string.
Value::Value(const char* text) : Value(std::string(text ? text : "")) {}

Value::Value(std::string text) : field_{.text = new std::string(std::move(text))}, type_(String) {}

Value::Value(ValueVector values) : field_{.vector = new ValueVector(std::move(values))}, type_(Vector) {}

Value::Value(ValueMap values) : field_{.map = new ValueMap(std::move(values))}, type_(Map) {}

Value::Value(ValueMapIntKey values) : field_{.intKeyMap = new ValueMapIntKey(std::move(values))}, type_(IntKeyMap) {}

// The pointer is first copied and then replaced by a clone of what it points to. Without a case
// for an owning type, two values would delete the same object.
Value::Value(const Value& other) : field_(other.field_), type_(other.type_) {
    switch (type_) {
        case String: field_.text = new std::string(*field_.text); break;
        case Vector: field_.vector = new ValueVector(*field_.vector); break;
        case Map: field_.map = new ValueMap(*field_.map); break;
        case IntKeyMap: field_.intKeyMap = new ValueMapIntKey(*field_.intKeyMap); break;
        default: break;
    }
}

// The source becomes None, so its destructor has nothing to free.
Value::Value(Value&& other) noexcept
    : field_(std::exchange(other.field_, {})), type_(std::exchange(other.type_, None)) {}

// The parameter is already a copy or a moved value, and it takes the old content away with it.
// Assigning a value one of its own entries therefore works: the entry is copied before its
// container goes.
Value& Value::operator=(Value other) noexcept {
    std::swap(field_, other.field_);
    std::swap(type_, other.type_);
    return *this;
}

bool Value::operator==(const Value& other) const {
    if (this == &other) return true;
    if (type_ != other.type_) return false;
    switch (type_) {
        case Float: return isNear(field_.single, other.field_.single, FLT_EPSILON);
        case Double: return isNear(field_.real, other.field_.real, DBL_EPSILON);
        case String: return *field_.text == *other.field_.text;
        case Vector: return *field_.vector == *other.field_.vector;
        case Map: return *field_.map == *other.field_.map;
        case IntKeyMap: return *field_.intKeyMap == *other.field_.intKeyMap;
        // Both sides have the same type here. Large unsigned numbers may turn negative, but
        // different ones stay different.
        default: return asInt() == other.asInt();
    }
}

void Value::clear() {
    switch (type_) {
        case String: delete field_.text; break;
        case Vector: delete field_.vector; break;
        case Map: delete field_.map; break;
        case IntKeyMap: delete field_.intKeyMap; break;
        default: break;
    }
    // Later reads and `reset` to a plain type rely on this zero.
    field_ = {};
    type_ = None;
}

void Value::reset(Type type) {
    if (type == type_) return;
    clear();
    switch (type) {
        case String: field_.text = new std::string; break;
        case Vector: field_.vector = new ValueVector; break;
        case Map: field_.map = new ValueMap; break;
        case IntKeyMap: field_.intKeyMap = new ValueMapIntKey; break;
        default: break;
    }
    // Set last: if an allocation above throws, the value is still a valid None.
    type_ = type;
}

unsigned char Value::asByte() const {
    // Only the low eight bits remain, so 300 gives 44. An Integer of -1 gives 255, but a Double of
    // -1 gives 0, because `asUnsignedInt` clamps decimals.
    return static_cast<unsigned char>(type_ == String ? asInt() : asUnsignedInt());
}

int Value::asInt() const {
    switch (type_) {
        case Byte:
        case Boolean: return field_.byte;
        case Integer: return field_.integer;
        // Numbers above 2147483647 wrap: 4294967295 gives -1.
        case Unsigned: return static_cast<int>(field_.unsignedInteger);
        case Float:
        case Double: return truncated<int>(asDouble());
        case String: return std::atoi(field_.text->c_str());
        default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (type_) {
        case Float:
        case Double: return truncated<unsigned>(asDouble());
        // Read directly and not through `asInt`, so that "3000000000" keeps its value.
        case String: return static_cast<unsigned>(std::strtoul(field_.text->c_str(), nullptr, 10));
        default: return static_cast<unsigned>(asInt());
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
        // Needs its own case, because `asInt` would make 3000000000 negative.
        case Unsigned: return field_.unsignedInteger;
        case Float: return field_.single;
        case Double: return field_.real;
        // Goes through the reader that cuts after seven decimals, even though the result is a
        // double.
        case String: return utils::atof(field_.text->c_str());
        default: return asInt();
    }
}

bool Value::asBool() const {
    // Text is compared whole and not read as a number, so "0.0" is true while the number 0.0 is
    // false.
    return type_ == String ? *field_.text != "0" && *field_.text != "false" : asDouble() != 0;
}

std::string Value::asString() const {
    switch (type_) {
        // A byte is taken as a character, not as a number: 65 gives "A".
        case Byte: return std::string(1, static_cast<char>(field_.byte));
        case Integer: return std::to_string(field_.integer);
        case Unsigned: return std::to_string(field_.unsignedInteger);
        case Float: return engine::format("%.7f", field_.single);
        case Double: return engine::format("%.16f", field_.real);
        case Boolean: return field_.byte ? "true" : "false";
        case String: return *field_.text;
        default: return {};
    }
}

// Calling this on a value of another type discards its content, even if the caller only wants to
// look. The reference ends when the value is cleared, assigned or given another type.
ValueVector& Value::asValueVector() {
    reset(Vector);
    return *field_.vector;
}

const ValueVector& Value::asValueVector() const {
    return type_ == Vector ? *field_.vector : ValueVectorNull;
}

ValueMap& Value::asValueMap() {
    reset(Map);
    return *field_.map;
}

const ValueMap& Value::asValueMap() const {
    return type_ == Map ? *field_.map : ValueMapNull;
}

ValueMapIntKey& Value::asIntKeyMap() {
    reset(IntKeyMap);
    return *field_.intKeyMap;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == IntKeyMap ? *field_.intKeyMap : ValueMapIntKeyNull;
}

std::string Value::getDescription() const {
    return '\n' + describe(*this, 0);
}

}  // namespace zr
