#include "base/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace json {
namespace {

const rapidjson::Value& node(const void* value) {
    static const rapidjson::Value null;
    return value ? *static_cast<const rapidjson::Value*>(value) : null;
}

std::string_view stringOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

/// Whether a number's text that no double can hold lies past the largest one rather than below the smallest: whether
/// its first significant digit stands for a power of ten of at least zero.
bool pastTheLargest(std::string_view text) {
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    long long exponent = 0;
    if (e < text.size()) {
        std::string_view digits = text.substr(e + 1);
        if (digits.starts_with('+')) digits.remove_prefix(1);
        // The parser bounds a positive exponent, but not a negative one.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
            return !digits.starts_with('-');
        }
    }
    const std::string_view digits = text.substr(0, e);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_of("123456789");
    const long long power =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    return exponent >= -power;
}

/// Hands the parser's events on to a document while the text stays within its limits, and stops the parse at the
/// first event past them. Writing a value recurses, so a text nested without end must not get that far.
class Bounded {
public:
    Bounded(rapidjson::Document& document, Limits limits) : document_(document), limits_(limits) {}

    Refusal refusal() const { return refusal_; }

    bool Null() { return counted() && document_.Null(); }
    bool Bool(bool value) { return counted() && document_.Bool(value); }
    bool Int(int value) { return counted() && document_.Int(value); }
    bool Uint(unsigned value) { return counted() && document_.Uint(value); }
    bool Int64(std::int64_t value) { return counted() && document_.Int64(value); }
    bool Uint64(std::uint64_t value) { return counted() && document_.Uint64(value); }
    bool Double(double value) { return counted() && document_.Double(value); }
    /// Each number comes as its text, as the parser's own reading of a decimal may be a step or two off the nearest
    /// double at its usual precision, and far off at its full one near the ends of the range. A decimal past the
    /// largest double is infinite, and so absent; one below the smallest is zero.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        if (!counted()) return false;
        const char* end = text + length;
        const auto whole = [&](auto& number) {
            const auto [stop, error] = std::from_chars(text, end, number);
            return stop == end && error == std::errc();
        };
        if (std::int64_t number = 0; whole(number)) return document_.Int64(number);
        if (std::uint64_t number = 0; whole(number)) return document_.Uint64(number);
        double decimal = 0;
        if (std::from_chars(text, end, decimal).ec == std::errc::result_out_of_range) {
            decimal = pastTheLargest({text, length}) ? std::numeric_limits<double>::infinity() : 0.0;
            if (*text == '-') decimal = -decimal;
        }
        return document_.Double(decimal);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return counted() && document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return named() && document_.Key(text, length, copy);
    }
    bool StartObject() { return opened(object) && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return closed() && document_.EndObject(members); }
    bool StartArray() { return opened(0) && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return closed() && document_.EndArray(elements); }

private:
    /// Stands for an object among the element counts of the open arrays.
    static constexpr std::size_t object = static_cast<std::size_t>(-1);

    bool refuse(Refusal refusal) {
        refusal_ = refusal;
        return false;
    }

    bool named() { return ++values_ <= limits_.values || refuse(Refusal::tooManyValues); }

    /// A value, which is also an element when an array holds it.
    bool counted() {
        if (!named()) return false;
        if (open_.empty() || open_.back() == object) return true;
        return ++open_.back() <= limits_.elements || refuse(Refusal::tooManyElements);
    }

    bool opened(std::size_t elements) {
        const bool isRow = !open_.empty() && open_.back() != object;
        if (!counted()) return false;
        if (isRow && ++rows_ > limits_.rows) return refuse(Refusal::tooManyRows);
        if (open_.size() >= static_cast<std::size_t>(limits_.depth)) return refuse(Refusal::tooDeep);
        open_.push_back(elements);
        return true;
    }

    bool closed() {
        open_.pop_back();
        return true;
    }

    rapidjson::Document& document_;
    Limits limits_;
    std::size_t values_ = 0;
    std::size_t rows_ = 0;
    /// The elements so far of each open array, or `object`, outermost first.
    std::vector<std::size_t> open_;
    Refusal refusal_ = Refusal::none;
};

}  // namespace

std::string describe(Refusal refusal, const Limits& limits) {
    switch (refusal) {
        case Refusal::none: return {};
        case Refusal::notJson: return "not JSON";
        case Refusal::tooManyValues: return "more than " + std::to_string(limits.values) + " values";
        case Refusal::tooDeep: return "more than " + std::to_string(limits.depth) + " levels deep";
        case Refusal::tooManyElements: return "an array of more than " + std::to_string(limits.elements) + " elements";
        case Refusal::tooManyRows: return "more than " + std::to_string(limits.rows) + " rows";
    }
    return {};
}

View::operator bool() const {
    return node(value_).IsNumber() ? isNumber() : !node(value_).IsNull();
}

bool View::isObject() const {
    return node(value_).IsObject();
}

bool View::isArray() const {
    return node(value_).IsArray();
}

bool View::isString() const {
    return node(value_).IsString();
}

bool View::isInt() const {
    return node(value_).IsInt();
}

bool View::isNumber() const {
    return node(value_).IsNumber() && std::isfinite(node(value_).GetDouble());
}

View View::operator[](std::string_view key) const {
    if (!isObject()) return {};
    for (const auto& member : node(value_).GetObject()) {
        if (stringOf(member.name) == key) return View(&member.value);
    }
    return {};
}

std::vector<Member> View::members() const {
    if (!isObject()) return {};
    std::vector<Member> all;
    for (const auto& member : node(value_).GetObject()) all.push_back({stringOf(member.name), View(&member.value)});
    return all;
}

std::size_t View::size() const {
    return isArray() ? node(value_).Size() : 0;
}

View View::operator[](std::size_t index) const {
    return index < size() ? View(node(value_).Begin() + index) : View();
}

bool View::get(int& field) const {
    if (!isInt()) return false;
    field = node(value_).GetInt();
    return true;
}

bool View::get(std::int64_t& field) const {
    if (!node(value_).IsInt64()) return false;
    field = node(value_).GetInt64();
    return true;
}

bool View::get(float& field) const {
    double wide = 0;
    if (!get(wide) || std::abs(wide) > std::numeric_limits<float>::max()) return false;
    field = static_cast<float>(wide);
    return true;
}

bool View::get(double& field) const {
    if (!isNumber()) return false;
    field = node(value_).GetDouble();
    return true;
}

bool View::get(bool& field) const {
    if (!node(value_).IsBool()) return false;
    field = node(value_).GetBool();
    return true;
}

bool View::get(std::string& field) const {
    if (!isString()) return false;
    field = stringOf(node(value_));
    return true;
}

std::string View::text() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (!value_ || !node(value_).Accept(writer)) return {};
    return {buffer.GetString(), buffer.GetSize()};
}

struct Document::Tree {
    rapidjson::Document document;
};

Document::Document(std::string_view text, Limits limits) : refusal_(Refusal::notJson) {
    // The parser would take a zero byte for the end of the text.
    if (text.empty() || text.find('\0') != std::string_view::npos) return;

    auto tree = std::make_unique<Tree>();
    Bounded bounded(tree->document, limits);
    bool parsed = false;
    const auto parse = [&](rapidjson::Document&) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
        parsed = !reader.Parse<flags>(input, bounded).IsError();
        return parsed;
    };
    tree->document.Populate(parse);
    if (!parsed) {
        if (bounded.refusal() != Refusal::none) refusal_ = bounded.refusal();
        return;
    }
    tree_ = std::move(tree);
    refusal_ = Refusal::none;
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

View Document::root() const {
    return View(tree_ ? static_cast<const rapidjson::Value*>(&tree_->document) : nullptr);
}

}  // namespace json
