#include "platform/engine/KeyValueStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"

// A file is the line "values GENERATION SUM", and then a line for each key and each value, "LENGTH:BYTES", and the
// line "end". The sum is the CRC-32, in eight hexadecimal digits, of the first line up to it and of all that follows
// that line. A file of the versions before has no first line, and is older than any that has one.

namespace engine {

struct KeyValueStore::Heard {
    std::function<void(Trouble)> listener;
    bool valuesLost = false;
    bool valuesLostTold = false;
    bool cannotWriteTold = false;
    /// Set on the writer thread, so that it posts the failure once. Apart, so that the writer never holds the rest.
    std::shared_ptr<std::atomic<bool>> cannotWritePosted = std::make_shared<std::atomic<bool>>(false);

    void tell(Trouble trouble, bool& told) {
        if (listener && !std::exchange(told, true)) listener(trouble);
    }
};

namespace {

constexpr std::string_view headerMark = "values ";
constexpr std::string_view endMark = "end\n";
constexpr int sumDigits = 8;
// "values", the largest generation, the sum and the spaces and line end between them.
constexpr std::size_t maxHeaderBytes = headerMark.size() + 20 + 1 + sumDigits + 1;

constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        table[byte] = crc;
    }
    return table;
}();

/// Goes on from the sum of the bytes before, so that the sum of two pieces is that of both together.
std::uint32_t crc32(std::string_view bytes, std::uint32_t before = 0) {
    std::uint32_t crc = ~before;
    for (const unsigned char byte : bytes) crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

template <class Number>
std::optional<Number> parse(std::string_view text, int base = 10) {
    Number number{};
    const char* const last = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), last, number);
    } else {
        result = std::from_chars(text.data(), last, number, base);
    }
    if (result.ec != std::errc() || result.ptr != last) return {};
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

std::optional<std::map<std::string, std::string>> decodeValues(std::string_view rest) {
    std::map<std::string, std::string> values;
    while (rest != endMark) {
        const auto key = takeField(rest);
        const auto value = takeField(rest);
        if (!key || !value) return {};
        values[*key] = *value;
    }
    return values;
}

/// None for a file of the versions before, which is older than any that has one.
using Generation = std::optional<std::uint64_t>;

/// Generations wrap past the largest, and those of the two files are never half the range apart: the later is the one
/// that lies less than half the range ahead of the other.
bool later(const Generation& generation, const Generation& other) {
    return generation && (!other || (*generation != *other && *generation - *other < std::uint64_t{1} << 63));
}

struct Stored {
    Generation generation;
    std::map<std::string, std::string> values;
};

/// The first line of a file of this version.
struct Header {
    std::uint64_t generation = 0;
    std::uint32_t sum = 0;
    /// What the sum covers of the line: all up to the sum.
    std::string_view counted;
    std::string_view body;
};

std::optional<Header> readHeader(std::string_view file) {
    if (!file.starts_with(headerMark)) return {};
    const std::size_t lineEnd = file.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd > maxHeaderBytes) return {};
    const std::string_view line = file.substr(0, lineEnd);
    const std::size_t space = line.rfind(' ');
    const std::string_view counted = line.substr(0, space + 1);
    const auto generation =
        parse<std::uint64_t>(counted.substr(headerMark.size(), counted.size() - headerMark.size() - 1));
    const std::string_view sumText = line.substr(space + 1);
    const auto sum = sumText.size() == sumDigits ? parse<std::uint32_t>(sumText, 16) : std::nullopt;
    if (!generation || !sum) return {};
    return Header{*generation, *sum, counted, file.substr(lineEnd + 1)};
}

/// The values of a whole file; one without a first line only where the versions before kept theirs.
std::optional<Stored> decode(std::string_view file, bool headerless) {
    if (!file.starts_with(headerMark)) {
        auto values = headerless ? decodeValues(file) : std::nullopt;
        if (!values) return {};
        return Stored{.values = std::move(*values)};
    }
    const std::optional<Header> header = readHeader(file);
    if (!header || crc32(header->body, crc32(header->counted)) != header->sum) return {};
    auto values = decodeValues(header->body);
    if (!values) return {};
    return Stored{header->generation, std::move(*values)};
}

std::size_t fieldBytes(std::size_t length) {
    return std::to_string(length).size() + 1 + length + 1;
}

void appendField(std::string& content, const std::string& text) {
    content += std::to_string(text.size());
    content += ':';
    content += text;
    content += '\n';
}

std::string encode(std::uint64_t generation, const std::map<std::string, std::string>& values, std::size_t bytes) {
    const std::string counted = std::string(headerMark) + std::to_string(generation) + ' ';
    std::string content;
    content.reserve(counted.size() + sumDigits + 1 + bytes);
    content += counted;
    content.append(sumDigits + 1, '\n');
    const std::size_t bodyStart = content.size();
    for (const auto& [key, value] : values) {
        appendField(content, key);
        appendField(content, value);
    }
    content += endMark;
    const std::uint32_t sum = crc32(std::string_view(content).substr(bodyStart), crc32(counted));
    char digits[sumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", sum);
    content.replace(counted.size(), sumDigits, digits, sumDigits);
    return content;
}

const char* describe(const files::Found& found) {
    switch (found.kind) {
        case files::Found::Kind::file: return "not whole";
        case files::Found::Kind::notAFile: return "not a file";
        case files::Found::Kind::tooLarge: return "far larger than the store writes";
        case files::Found::Kind::unreadable: return std::strerror(found.error);
        case files::Found::Kind::nothing: break;
    }
    return "";
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore store(files::writablePath() + "values.store");
    return store;
}

KeyValueStore::KeyValueStore(std::string path)
    : paths_{path, path + ".2"}, bytes_(endMark.size()), heard_(std::make_shared<Heard>()) {
    // What another instance handed over is the files' content already.
    files::waitForWrites();
    std::optional<Stored> newest;
    int newestPath = -1;
    // The generation that each damaged file gives in its first line, where that can be read.
    std::vector<Generation> damaged;
    for (int index = 0; index < 2; ++index) {
        const std::string& file = paths_[index];
        files::Found found = files::readAtMost(file, maxFileBytes);
        if (found.kind == files::Found::Kind::nothing) continue;
        Generation claimed;
        if (found.kind == files::Found::Kind::file) {
            if (auto stored = decode(found.content, index == 0)) {
                if (!newest || later(stored->generation, newest->generation)) {
                    newest = std::move(stored);
                    newestPath = index;
                }
                continue;
            }
            if (const auto header = readHeader(found.content)) claimed = header->generation;
        }
        damaged.push_back(claimed);
        // Kept for whoever looks into it; a write would otherwise replace it.
        if (const std::string aside = files::keepAside(file); !aside.empty()) {
            log("%s is %s: it is kept as %s", file.c_str(), describe(found), aside.c_str());
        } else {
            log("%s is %s, and cannot be kept aside: %s", file.c_str(), describe(found), std::strerror(errno));
        }
    }
    // A damaged file that held a write from before the one read loses nothing. Where its first line cannot be read,
    // it may have held a later one.
    heard_->valuesLost = std::ranges::any_of(damaged, [&newest](const Generation& claimed) {
        return !newest || !claimed || later(claimed, newest->generation);
    });
    if (!newest) return;
    values_ = std::move(newest->values);
    generation_ = newest->generation.value_or(0);
    // The next write leaves the file just read as it is.
    nextPath_ = 1 - newestPath;
    for (const auto& [key, value] : values_) bytes_ += fieldBytes(key.size()) + fieldBytes(value.size());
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
    // The app writes only finite numbers; a "nan" or "inf" of the file is no value of it.
    const std::optional<double> number = parse<double>(getString(key));
    return number && std::isfinite(*number) ? *number : fallback;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    return has(key) ? getString(key) == "true" : fallback;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    const auto found = values_.find(key);
    const std::size_t before = found == values_.end() ? 0 : fieldBytes(key.size()) + fieldBytes(found->second.size());
    const std::size_t bytes = bytes_ - before + fieldBytes(key.size()) + fieldBytes(value.size());
    if (bytes > maxFileBytes - maxHeaderBytes) {
        log("A value of %zu bytes for %.40s would make %s larger than the start reads; it is not stored", value.size(),
            key.c_str(), paths_[0].c_str());
        return;
    }
    bytes_ = bytes;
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
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    bytes_ -= fieldBytes(key.size()) + fieldBytes(found->second.size());
    values_.erase(found);
    changed_ = true;
}

bool KeyValueStore::flush() {
    if (openBatches_ > 0) {
        flushWaits_ = true;
    } else if (changed_) {
        // The writer keeps what fails and tries it again, so the values are its to bring to the disk from here on.
        const auto tell = [heard = std::weak_ptr<Heard>(heard_)] {
            if (const auto alive = heard.lock()) alive->tell(Trouble::cannotWrite, alive->cannotWriteTold);
        };
        files::writeEitherLater(paths_[nextPath_], paths_[1 - nextPath_], encode(++generation_, values_, bytes_),
                                [tell, posted = heard_->cannotWritePosted](bool landed) {
                                    if (!landed && !posted->exchange(true)) Stage::get().post(tell);
                                });
        nextPath_ = 1 - nextPath_;
        changed_ = false;
    }
    return !(files::failing(paths_[0]) && files::failing(paths_[1]));
}

void KeyValueStore::onTrouble(std::function<void(Trouble)> listener) {
    heard_->listener = std::move(listener);
    if (heard_->valuesLost) heard_->tell(Trouble::valuesLost, heard_->valuesLostTold);
    // A failure that was posted before there was a listener.
    if (*heard_->cannotWritePosted) heard_->tell(Trouble::cannotWrite, heard_->cannotWriteTold);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    ++store_.openBatches_;
}

KeyValueStore::Batch::~Batch() {
    if (--store_.openBatches_ == 0 && std::exchange(store_.flushWaits_, false)) store_.flush();
}

}  // namespace engine
