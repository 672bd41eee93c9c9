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
#include <optional>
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

/// The double nearest to a decimal's text; none past the largest, and below the smallest a zero of its sign.
std::optional<double> decimalOf(std::string_view text) {
    double decimal = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), decimal).ec != std::errc::result_out_of_range) {
        return decimal;
    }
    if (pastTheLargest(text)) return std::nullopt;
    return text.starts_with('-') ? -0.0 : 0.0;
}

template <class Whole>
std::optional<Whole> wholeOf(std::string_view text) {
    Whole number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (stop != text.data() + text.size() || error != std::errc()) return std::nullopt;
    return number;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether the text is one number by the grammar of JSON.
bool isNumberText(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at > start;
    };
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < text.size() && text[at] == '.' && (++at, !digits())) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

/// The text with each decimal in a form that the parser takes: it refuses a number whose digits or exponent reach
/// past the largest double's, whatever its value (1 and 400 zeros then "e-300", or "0e400"), and the whole text with
/// it. Each becomes the shortest digits of its nearest double, or null past the largest; integers stay as they are,
/// and so does anything that the grammar does not take for a number, for the parser to refuse.
std::string withDecimalsInReach(std::string_view text) {
    std::string written;
    written.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const char first = text[at];
        std::size_t end = at + 1;
        if (first == '"') {
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            written.append(text.substr(at, std::min(end + 1, text.size()) - at));
            at = end + 1;
            continue;
        }
        if (first != '-' && !isDigit(first)) {
            written += first;
            ++at;
            continue;
        }
        while (end < text.size() &&
               (isDigit(text[end]) || std::string_view("+-.eE").find(text[end]) != std::string_view::npos)) {
            ++end;
        }
        const std::string_view number = text.substr(at, end - at);
        at = end;
        if (!isNumberText(number) || wholeOf<std::int64_t>(number) || wholeOf<std::uint64_t>(number)) {
            written.append(number);
        } else if (const std::optional<double> decimal = decimalOf(number)) {
            char digits[32];
            written.append(digits,
                           std::to_chars(digits, std::end(digits), *decimal, std::chars_format::scientific).ptr);
        } else {
            written += "null";
        }
    }
    return written;
}

/// Hands the parser's events on to a document while the text stays within its limits, and stops the parse at the
/// first event past them. Writing a value recurses, so a text nested without end must not get that far.
class Bounded {
public:
    Bounded(rapidjson::Document& document, Limits limits) : document_(document), limits_(limits) {}

    Refusal refusal() const { return refusal_; }
    /// Of the whole zeros, in the order of the text, those written "-0".
    const std::vector<std::size_t>& negativeZeros() const { return negativeZeros_; }

    bool Null() { return counted() && document_.Null(); }
    bool Bool(bool value) { return counted() && document_.Bool(value); }
    bool Int(int value) { return counted() && document_.Int(value); }
    bool Uint(unsigned value) { return counted() && document_.Uint(value); }
    bool Int64(std::int64_t value) { return counted() && document_.Int64(value); }
    bool Uint64(std::uint64_t value) { return counted() && document_.Uint64(value); }
    bool Double(double value) { return counted() && document_.Double(value); }
    /// Each number comes as its text, as the parser's own reading of a decimal may be a step or two off the nearest
    /// double at its usual precision, and far off at its full one near the ends of the range.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        if (!counted()) return false;
        const std::string_view number(text, length);
        if (const auto whole = wholeOf<std::int64_t>(number)) {
            if (*whole == 0) {
                // A double has a sign of its own, which a whole -0 read as a decimal keeps.
                if (number.starts_with('-')) negativeZeros_.push_back(zeros_);
                ++zeros_;
            }
            return document_.Int64(*whole);
        }
        if (const auto whole = wholeOf<std::uint64_t>(number)) return document_.Uint64(*whole);
        const std::optional<double> decimal = decimalOf(number);
        return decimal ? document_.Double(*decimal) : document_.Null();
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
    std::size_t zeros_ = 0;
    std::vector<std::size_t> negativeZeros_;
};

}  // namespace

struct Tree {
    rapidjson::Document document;
    /// The whole zeros written "-0", sorted.
    std::vector<const rapidjson::Value*> negativeZeros;

    bool isNegativeZero(const void* value) const {
        return !negativeZeros.empty() && std::binary_search(negativeZeros.begin(), negativeZeros.end(),
                                                            static_cast<const rapidjson::Value*>(value));
    }

    /// Finds the whole zeros of those places among all whole zeros, in document order, which is the order of the text.
    void markNegativeZeros(const std::vector<std::size_t>& places) {
        std::size_t zero = 0;
        auto next = places.begin();
        std::vector<const rapidjson::Value*> waiting{&document};
        while (!waiting.empty() && next != places.end()) {
            const rapidjson::Value* value = waiting.back();
            waiting.pop_back();
            if (value->IsInt64() && value->GetInt64() == 0) {
                if (zero++ == *next) {
                    negativeZeros.push_back(value);
                    ++next;
                }
            } else if (value->IsArray()) {
                for (auto element = value->End(); element != value->Begin();) waiting.push_back(--element);
            } else if (value->IsObject()) {
                for (auto member = value->MemberEnd(); member != value->MemberBegin();) {
                    waiting.push_back(&(--member)->value);
                }
            }
        }
        std::sort(negativeZeros.begin(), negativeZeros.end());
    }
};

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
    return !node(value_).IsNull();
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
    return node(value_).IsNumber();
}

View View::operator[](std::string_view key) const {
    if (!isObject()) return {};
    for (const auto& member : node(value_).GetObject()) {
        if (stringOf(member.name) == key) return View(tree_, &member.value);
    }
    return {};
}

std::vector<Member> View::members() const {
    if (!isObject()) return {};
    std::vector<Member> all;
    for (const auto& member : node(value_).GetObject()) {
        all.push_back({stringOf(member.name), View(tree_, &member.value)});
    }
    return all;
}

std::size_t View::size() const {
    return isArray() ? node(value_).Size() : 0;
}

View View::operator[](std::size_t index) const {
    return index < size() ? View(tree_, node(value_).Begin() + index) : View();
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
    if (field == 0 && tree_ && tree_->isNegativeZero(value_)) field = -0.0;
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

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

/// Writes the value as the writer does, but for the whole zeros written "-0", which the parser keeps as a plain 0.
bool write(const Tree& tree, const rapidjson::Value& value, Writer& writer) {
    if (tree.negativeZeros.empty()) return value.Accept(writer);
    if (tree.isNegativeZero(&value)) return writer.RawValue("-0", 2, rapidjson::kNumberType);
    if (value.IsObject()) {
        if (!writer.StartObject()) return false;
        for (const auto& member : value.GetObject()) {
            if (!writer.Key(member.name.GetString(), member.name.GetStringLength()) ||
                !write(tree, member.value, writer)) {
                return false;
            }
        }
        return writer.EndObject(value.MemberCount());
    }
    if (value.IsArray()) {
        if (!writer.StartArray()) return false;
        for (const auto& element : value.GetArray()) {
            if (!write(tree, element, writer)) return false;
        }
        return writer.EndArray(value.Size());
    }
    return value.Accept(writer);
}

}  // namespace

std::string View::text() const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    if (!value_ || !(tree_ ? write(*tree_, node(value_), writer) : node(value_).Accept(writer))) return {};
    return {buffer.GetString(), buffer.GetSize()};
}

namespace {

/// Parses the text into the tree; the parser's error, if any.
rapidjson::ParseErrorCode parse(Tree& tree, std::string_view text, Limits limits, Refusal& refusal) {
    Bounded bounded(tree.document, limits);
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    const auto generate = [&](rapidjson::Document&) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
        error = reader.Parse<flags>(input, bounded).Code();
        return error == rapidjson::kParseErrorNone;
    };
    tree.document.Populate(generate);
    refusal = error == rapidjson::kParseErrorNone  ? Refusal::none
              : bounded.refusal() != Refusal::none ? bounded.refusal()
                                                   : Refusal::notJson;
    if (!bounded.negativeZeros().empty() && error == rapidjson::kParseErrorNone) {
        tree.markNegativeZeros(bounded.negativeZeros());
    }
    return error;
}

}  // namespace

Document::Document(std::string_view text, Limits limits) : refusal_(Refusal::notJson) {
    // The parser would take a zero byte for the end of the text.
    if (text.empty() || text.find('\0') != std::string_view::npos) return;

    auto tree = std::make_unique<Tree>();
    if (parse(*tree, text, limits, refusal_) == rapidjson::kParseErrorNumberTooBig) {
        tree = std::make_unique<Tree>();
        parse(*tree, withDecimalsInReach(text), limits, refusal_);
    }
    if (refusal_ == Refusal::none) tree_ = std::move(tree);
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

View Document::root() const {
    return tree_ ? View(tree_.get(), &tree_->document) : View();
}

}  // namespace json
