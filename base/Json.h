#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The one way to read JSON. What is missing, null or of the wrong type is absent, so no reply can crash its reader.
namespace json {

struct Member;
/// What a Document parsed, and what it knows of its values beyond what the parser keeps.
struct Tree;

/// A value inside a Document, or an absent one. Cheap to copy; valid for as long as its Document lives.
class View {
public:
    class Iterator;

    View() = default;

    /// Whether the value is there and not null.
    explicit operator bool() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isInt() const;
    bool isNumber() const;

    /// The first member of that name; absent when this is no object.
    View operator[](std::string_view key) const;
    bool has(std::string_view key) const { return static_cast<bool>((*this)[key]); }
    /// An object's members in document order; none for anything else.
    std::vector<Member> members() const;

    /// The number of an array's elements; 0 for anything else.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    View operator[](std::size_t index) const;
    Iterator begin() const;
    Iterator end() const;

    /// Each stores the value in `field`, or leaves `field` alone and returns false. An integer serves as a decimal,
    /// but a decimal is no integer; a number that `field` cannot hold is absent.
    bool get(int& field) const;
    bool get(std::int64_t& field) const;
    bool get(float& field) const;
    bool get(double& field) const;
    bool get(bool& field) const;
    bool get(std::string& field) const;

    /// `get` on the member `key`.
    template <class T>
    bool read(std::string_view key, T& field) const {
        return (*this)[key].get(field);
    }

    int asInt(int fallback = 0) const { return valueOr(fallback); }
    std::int64_t asInt64(std::int64_t fallback = 0) const { return valueOr(fallback); }
    float asFloat(float fallback = 0) const { return valueOr(fallback); }
    double asDouble(double fallback = 0) const { return valueOr(fallback); }
    bool asBool(bool fallback = false) const { return valueOr(fallback); }
    std::string asString(std::string_view fallback = {}) const { return valueOr(std::string(fallback)); }

    /// The value as compact JSON: "null" for a null and for a number out of a double's range, "-0" for a whole zero
    /// that came as one, empty for a value that is missing.
    std::string text() const;

private:
    friend class Document;

    View(const Tree* tree, const void* value) : tree_(tree), value_(value) {}

    template <class T>
    T valueOr(T value) const {
        get(value);
        return value;
    }

    const Tree* tree_ = nullptr;
    const void* value_ = nullptr;
};

struct Member {
    std::string_view name;
    View value;
};

class View::Iterator {
public:
    Iterator(View array, std::size_t index) : array_(array), index_(index) {}

    View operator*() const { return array_[index_]; }
    Iterator& operator++() {
        ++index_;
        return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

private:
    View array_;
    std::size_t index_;
};

inline View::Iterator View::begin() const {
    return {*this, 0};
}

inline View::Iterator View::end() const {
    return {*this, size()};
}

/// How much a text may hold before it is refused unread. Each value counts, and so does each member's name, as it
/// costs as much to keep; the depth counts the arrays and objects around the deepest value, the root's included.
struct Limits {
    std::size_t values = std::size_t{4} << 20;
    int depth = 128;
    /// Of any one array.
    std::size_t elements = std::size_t{4} << 20;
    /// The objects and arrays that arrays hold, in the whole text: the records that a reader may make of it.
    std::size_t rows = std::size_t{4} << 20;
};

/// Why a text has no root.
enum class Refusal { none, notJson, tooManyValues, tooDeep, tooManyElements, tooManyRows };

/// The cause for a log line, as "more than 16 levels deep"; empty for none.
std::string describe(Refusal refusal, const Limits& limits);

/// Owns a parsed text. The root of a text that is not one JSON value, or that passes its limits, is absent. Parsing
/// stops at the limit, so a refused text costs no more than the limit allows. A number past the largest double is
/// absent alone, as a null, and one below the smallest is a zero of its sign.
class Document {
public:
    explicit Document(std::string_view text, Limits limits = {});
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    View root() const;
    View operator[](std::string_view key) const { return root()[key]; }
    Refusal refusal() const { return refusal_; }

private:
    std::unique_ptr<Tree> tree_;
    Refusal refusal_ = Refusal::none;
};

/// A value that keeps its document alive, and so can be handed on, even to another thread, without being written out
/// and parsed again. Cheap to copy. It may also carry what a reader made of the value on the thread that parsed it.
class Shared {
public:
    Shared() = default;
    Shared(std::shared_ptr<const Document> document, View value, std::shared_ptr<void> reading = {})
        : document_(std::move(document)), value_(value), reading_(std::move(reading)) {}

    View view() const { return value_; }
    std::string text() const { return value_.text(); }
    /// What the reader made of the value, of the type that it knows; null when none read it.
    void* reading() const { return reading_.get(); }

private:
    std::shared_ptr<const Document> document_;
    View value_;
    std::shared_ptr<void> reading_;
};

}  // namespace json
