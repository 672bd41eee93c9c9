#include "base/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

namespace json {
namespace {

// Writing a value recurses, so a text nested without end must not get that far.
constexpr int maxDepth = 128;

const rapidjson::Value& node(const void* value) {
    static const rapidjson::Value null;
    return value ? *static_cast<const rapidjson::Value*>(value) : null;
}

std::string_view stringOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

bool nestsWithin(const rapidjson::Value& value, int depth) {
    if (depth < 0) return false;
    if (value.IsArray()) {
        for (const auto& element : value.GetArray()) {
            if (!nestsWithin(element, depth - 1)) return false;
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (!nestsWithin(member.value, depth - 1)) return false;
        }
    }
    return true;
}

}  // namespace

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

Document::Document(std::string_view text) {
    // The parser would take a zero byte for the end of the text.
    if (text.empty() || text.find('\0') != std::string_view::npos) return;

    auto tree = std::make_unique<Tree>();
    tree->document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!tree->document.HasParseError() && nestsWithin(tree->document, maxDepth)) tree_ = std::move(tree);
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

View Document::root() const {
    return View(tree_ ? static_cast<const rapidjson::Value*>(&tree_->document) : nullptr);
}

}  // namespace json
