#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace zr {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

/// A number, a flag, a text, or a list or map of further values. Copies are deep.
class Value {
public:
    enum class Type { None, Byte, Integer, Unsigned, Float, Double, Boolean, String, Vector, Map, IntKeyMap };

    static const Value Null;

    // Not explicit, so that each of these can be assigned as well.
    Value() = default;
    Value(unsigned char value) : field_{.byte = value}, type_(Type::Byte) {}
    Value(int value) : field_{.integer = value}, type_(Type::Integer) {}
    Value(unsigned int value) : field_{.unsignedInteger = value}, type_(Type::Unsigned) {}
    Value(float value) : field_{.single = value}, type_(Type::Float) {}
    Value(double value) : field_{.real = value}, type_(Type::Double) {}
    Value(bool value) : field_{.byte = value}, type_(Type::Boolean) {}
    /// Null gives the empty text.
    Value(const char* text);
    Value(std::string text);
    Value(ValueVector values);
    Value(ValueMap values);
    Value(ValueMapIntKey values);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value() { clear(); }

    /// Values of different types differ. Decimals are equal within their type's epsilon.
    bool operator==(const Value& other) const;

    Type getType() const { return type_; }
    void clear();
    /// Makes it the zero or empty value of that type, unless it has the type already.
    void reset(Type type);

    /// What cannot be converted gives 0, false or "".
    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    /// A value of another type reads as an empty container; the writable forms turn it into one.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    /// A dump over several lines.
    std::string getDescription() const;

private:
    union Field {
        double real;
        float single;
        unsigned char byte;
        int integer;
        unsigned int unsignedInteger;
        std::string* text;
        ValueVector* vector;
        ValueMap* map;
        ValueMapIntKey* intKeyMap;
    };

    Field field_ = {};
    Type type_ = Type::None;
};

extern const ValueVector ValueVectorNull;
extern const ValueMap ValueMapNull;
extern const ValueMapIntKey ValueMapIntKeyNull;

}  // namespace zr
