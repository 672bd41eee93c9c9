#pragma once

// The heart-rate batches that the server has not confirmed yet, with the rules for sending them again.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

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

/// The batches in the order in which they were taken, as the store keeps them. A batch leaves only when the server
/// confirms it, or gives it up: once it has refused it `triesForARefusal` times because its class or member is gone,
/// or, for any other refusal, which may pass, as often and for a day on the date since the first. Unanswered attempts
/// hold back every batch, in order, for a pause that doubles with each in a row up to a minute; a refused batch waits
/// alone for such a pause, and those behind it go on at once. The times of the pauses are seconds on one clock that no
/// one sets, as the boot clock; the day is counted on the date, which a restart of the device keeps.
class UploadJournal {
public:
    static constexpr int triesForARefusal = 3;
    static constexpr double firstPause = 5;
    static constexpr double lastPause = 60;
    /// The server's code for a class or a member that is not there.
    static constexpr int goneCode = 1004;
    static constexpr int refusedFor = 24 * 3600;

    struct Entry {
        HeartRateUpload upload;
        UploadOwner owner;
        /// How often the server has refused it, and the date of the first time in seconds, 0 before it; kept, so that
        /// a restart gives it no new tries and no new day.
        int refusals = 0;
        int firstRefusal = 0;
        /// Not sent before this time, after a refusal.
        double notBefore = 0;
        /// Names the entry while an attempt is under way; not kept.
        std::uint64_t id = 0;
    };

    /// What the caller does after an attempt: store the journal anew, show the server's tip.
    struct Verdict {
        bool changed = false;
        bool showTip = true;
    };

    /// Reads what `encode` wrote. Lines that were written before batches kept their owner have none. A line that cannot
    /// be read is given up with a log line, and the lines after it are read as usual.
    static UploadJournal decode(std::string_view text);
    std::string encode() const;

    /// False, with a log line, for rates that a line cannot carry: they come from numbers and "_" alone.
    bool add(HeartRateUpload upload, UploadOwner owner);
    /// Gives the batches of nobody to `owner`; true when there were any.
    bool adopt(UploadOwner owner);
    /// The oldest batch of `owner` that may go at `now`; null when none may.
    const Entry* next(UploadOwner owner, double now) const;
    /// Whether `owner` has a batch, also one that waits for its pause.
    bool holds(UploadOwner owner) const;
    /// Settles the attempt of the entry `id` at `now`, on the `date`. `code` is the server's.
    Verdict ended(std::uint64_t id, UploadEnd end, int code, double now, int date);
    /// Lets the batches go at once: they waited for a session, not for the server.
    void resetPause();

    const std::deque<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::deque<Entry> entries_;
    std::uint64_t lastId_ = 0;
    /// After unanswered attempts: no batch goes before this time.
    double retryAt_ = 0;
    int unansweredInARow_ = 0;
};
