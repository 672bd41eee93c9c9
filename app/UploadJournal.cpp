#include "app/UploadJournal.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/engine/Format.h"

namespace {

/// Starts the lines that name their owner, which no line of before can start with: those begin with a number.
constexpr char ownerMark = '@';

/// Whether the rates can stand in a line and be read back: at least one, each as `numberList::joined` writes it.
bool carried(std::string_view rates) {
    return !rates.empty() && numberList::read(rates).has_value();
}

/// A number that one of `ends` ends, which is taken with it into `ended`.
std::optional<int> takeNumber(std::string_view& text, std::string_view ends, char* ended = nullptr) {
    int number = 0;
    const auto [after, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || after == text.data() + text.size() || ends.find(*after) == std::string_view::npos) {
        return {};
    }
    if (ended) *ended = *after;
    text.remove_prefix(after - text.data() + 1);
    return number;
}

std::optional<int> takeNumber(std::string_view& text, char end) {
    return takeNumber(text, std::string_view(&end, 1));
}

/// "@USER SHOP REFUSALS ", with ":DATE" of the first refusal before the space once there was one, then six numbers
/// and the rates, then the device's "LENGTH:". Gives the entry without its device, and the length.
std::optional<std::pair<UploadJournal::Entry, int>> takeHead(std::string_view& text) {
    UploadJournal::Entry entry;
    if (text.starts_with(ownerMark)) {
        text.remove_prefix(1);
        for (int* number : {&entry.owner.user, &entry.owner.shop}) {
            const auto value = takeNumber(text, ' ');
            if (!value) return {};
            *number = *value;
        }
        char ended = 0;
        const auto refusals = takeNumber(text, " :", &ended);
        if (!refusals) return {};
        entry.refusals = *refusals;
        if (ended == ':') {
            const auto date = takeNumber(text, ' ');
            if (!date) return {};
            entry.firstRefusal = *date;
        }
    }
    HeartRateUpload& upload = entry.upload;
    for (int* number : {&upload.student, &upload.course, &upload.phase, &upload.interval, &upload.begin, &upload.end}) {
        const auto value = takeNumber(text, ' ');
        if (!value) return {};
        *number = *value;
    }
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {};
    upload.rates = text.substr(0, space);
    if (!carried(upload.rates)) return {};
    text.remove_prefix(space + 1);
    const auto length = takeNumber(text, ':');
    if (!length || *length < 0) return {};
    return std::pair(std::move(entry), *length);
}

/// A head, then the device as "LENGTH:NAME\n", where the name may hold anything but a line break that a head follows:
/// that is a length written over, which would take the next line for a part of the device.
std::optional<UploadJournal::Entry> takeEntry(std::string_view& text) {
    auto head = takeHead(text);
    if (!head) return {};
    auto& [entry, length] = *head;
    if (std::size_t(length) >= text.size() || text[length] != '\n') return {};
    const std::string_view device = text.substr(0, length);
    for (std::size_t lineBreak = device.find('\n'); lineBreak != std::string_view::npos;
         lineBreak = device.find('\n', lineBreak + 1)) {
        std::string_view next = text.substr(lineBreak + 1);
        if (takeHead(next)) return {};
    }
    entry.upload.device = device;
    text.remove_prefix(length + 1);
    return std::move(entry);
}

}  // namespace

std::string numberList::joined(std::span<const int> numbers) {
    std::string text;
    for (int number : numbers) {
        if (!text.empty()) text += '_';
        text += std::to_string(number);
    }
    return text;
}

std::optional<std::vector<int>> numberList::read(std::string_view text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    for (;;) {
        const std::size_t end = std::min(text.find('_'), text.size());
        const std::string_view part = text.substr(0, end);
        int number = 0;
        const auto [after, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // Only the digits that `joined` writes: from_chars takes "-0" and "007" too.
        if (error != std::errc() || after != part.data() + part.size() || std::to_string(number) != part) return {};
        numbers.push_back(number);
        if (end == text.size()) return numbers;
        text.remove_prefix(end + 1);
    }
}

int numberList::count(std::string_view text) {
    return text.empty() ? 0 : static_cast<int>(std::ranges::count(text, '_')) + 1;
}

UploadJournal UploadJournal::decode(std::string_view text) {
    UploadJournal journal;
    // Each line stands alone: a damaged one is skipped up to its first line break, and the rest of a device that
    // holds one is read as a damaged line of its own; a line after it is read as usual.
    int unreadable = 0;
    const auto giveUpUnreadable = [&] {
        if (unreadable == 0) return;
        engine::log("Unreadable lines of the unsent heart rates are given up: %d", std::exchange(unreadable, 0));
    };
    while (!text.empty()) {
        std::string_view rest = text;
        if (auto entry = takeEntry(rest)) {
            giveUpUnreadable();
            text = rest;
            journal.entries_.push_back(std::move(*entry));
            continue;
        }
        ++unreadable;
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    giveUpUnreadable();
    return journal;
}

std::string UploadJournal::encode() const {
    std::string text;
    for (const Entry& entry : entries_) {
        const HeartRateUpload& upload = entry.upload;
        text += engine::format("%c%d %d %d", ownerMark, entry.owner.user, entry.owner.shop, entry.refusals);
        if (entry.firstRefusal != 0) text += engine::format(":%d", entry.firstRefusal);
        text += engine::format(" %d %d %d %d %d %d %s %zu:", upload.student, upload.course, upload.phase,
                               upload.interval, upload.begin, upload.end, upload.rates.c_str(), upload.device.size());
        text += upload.device + '\n';
    }
    return text;
}

bool UploadJournal::add(HeartRateUpload upload, UploadOwner owner) {
    if (!carried(upload.rates)) {
        engine::log(
            "The heart rates of member %d in class %d from %d to %d cannot be kept: they are no list of numbers that "
            "can be read back",
            upload.student, upload.course, upload.begin, upload.end);
        return false;
    }
    entries_.push_back({.upload = std::move(upload), .owner = owner});
    return true;
}
