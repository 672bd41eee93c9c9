#pragma once

// The heart-rate batches that older versions of the app kept in the key/value store, one a line, until the server
// confirmed them: the outbox reads them once, and takes them in.

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The text of a list of numbers, as heart rates and member ids are kept and sent: each in decimal, joined by "_".
/// Every place that keeps or reads such a list goes through these two, so that nothing is kept that cannot be read
/// back.
namespace numberList {
/// "72_75_80" for 72, 75 and 80; "" for none.
std::string joined(std::span<const int> numbers);
/// The numbers of a text that `joined` could have written, or none: a sign but "-", a leading zero, an empty part
/// or one out of an int's range is no number of it. "" is the empty list.
std::optional<std::vector<int>> read(std::string_view text);
/// How many numbers a text that `read` takes holds.
int count(std::string_view text);
}  // namespace numberList

/// A batch as the server is sent it, every member fixed when the batch was made, so that a second try is the same
/// request as the first.
struct HeartRateUpload {
    int student = 0;
    int course = 0;
    std::string device;
    int phase = 0;
    int interval = 0;
    std::string rates;
    int begin = 0;
    int end = 0;

    bool operator==(const HeartRateUpload&) const = default;
};

/// The session that a batch was taken in: the user and the shop. It is sent in no other.
struct UploadOwner {
    int user = 0;
    int shop = 0;

    bool operator==(const UploadOwner&) const = default;
    /// Whether it names a user in a shop; a batch of nobody waits for the first session that takes it.
    bool known() const { return user > 0 && shop > 0; }
};

/// How one attempt ended.
enum class UploadEnd {
    confirmed,
    /// No reply: a failed transfer, a time-out, an HTTP status, a page that is no envelope, a reply let go since, or a
    /// code that ends the session, which says nothing of the batch.
    unanswered,
    /// Any other code: the server has read the batch and will not take it.
    refused,
};

/// The lines of the unsent batches in the order in which they were taken, as older versions of the app kept them in
/// the store: each batch with its owner, and the refusals that it had had.
class UploadJournal {
public:
    struct Entry {
        HeartRateUpload upload;
        UploadOwner owner;
        /// How often the server had refused it, and the date of the first time in seconds, 0 before it.
        int refusals = 0;
        int firstRefusal = 0;
    };

    /// Reads what `encode` wrote. Lines that were written before batches kept their owner have none. A line that cannot
    /// be read is given up with a log line, and the lines after it are read as usual.
    static UploadJournal decode(std::string_view text);
    std::string encode() const;

    /// False, with a log line, for rates that a line cannot carry: they come from numbers and "_" alone.
    bool add(HeartRateUpload upload, UploadOwner owner);

    const std::deque<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::deque<Entry> entries_;
};
