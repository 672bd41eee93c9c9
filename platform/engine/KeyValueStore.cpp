#include "platform/engine/KeyValueStore.h"

#include <charconv>
#include <utility>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

// The file is a line for each key and each value, "LENGTH:BYTES", and then the line "end".

namespace engine {
namespace {

constexpr std::string_view endMark = "end\n";

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

std::optional<std::string> takeField(std::string_view& rest) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return {};
    const auto length = parse<std::size_t>(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
    if (!length || *length >= rest.size() || rest[*length] != '\n') return {};
    std::string field(rest.substr(0, *length));
    rest.remove_prefix(*length + 1);
    return field;
}

std::optional<std::map<std::string, std::string>> decode(std::string_view rest) {
    std::map<std::string, std::string> values;
    while (rest != endMark) {
        const auto key = takeField(rest);
        const auto value = takeField(rest);
        if (!key || !value) return {};
        values[*key] = *value;
    }
    return values;
}

std::string field(const std::string& text) {
    return std::to_string(text.size()) + ':' + text + '\n';
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore store(files::writablePath() + "values.store");
    return store;
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    // What another instance handed over is the file's content already.
    files::waitForWrites();
    const auto content = files::read(path_);
    if (!content) return;
    if (auto values = decode(*content)) {
        values_ = std::move(*values);
    } else {
        log("%s is corrupt; starting with an empty store", path_.c_str());
    }
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    return parse<int>(getString(key)).value_or(fallback);
}

std::int64_t KeyValueStore::getInt64(const std::string& key, std::int64_t fallback) const {
    return parse<std::int64_t>(getString(key)).value_or(fallback);
}

double KeyValueStore::getDouble(const std::string& key, double fallback) const {
    return parse<double>(getString(key)).value_or(fallback);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    return has(key) ? getString(key) == "true" : fallback;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    const auto [entry, added] = values_.try_emplace(key);
    changed_ |= added || entry->second != value;
    entry->second = value;
}

void KeyValueStore::setInt(const std::string& key, std::int64_t value) {
    setString(key, std::to_string(value));
}

void KeyValueStore::setDouble(const std::string& key, double value) {
    char digits[32];
    setString(key, {digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    setString(key, value ? "true" : "false");
}

void KeyValueStore::erase(const std::string& key) {
    changed_ |= values_.erase(key) > 0;
}

bool KeyValueStore::flush() {
    if (openBatches_ > 0) {
        flushWaits_ = true;
    } else if (changed_) {
        std::string content;
        for (const auto& [key, value] : values_) content += field(key) + field(value);
        content += endMark;
        // The writer keeps what fails and tries it again, so the values are its to bring to the disk from here on.
        files::writeLater(path_, std::move(content));
        changed_ = false;
    }
    return !files::failing(path_);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    ++store_.openBatches_;
}

KeyValueStore::Batch::~Batch() {
    if (--store_.openBatches_ == 0 && std::exchange(store_.flushWaits_, false)) store_.flush();
}

}  // namespace engine
