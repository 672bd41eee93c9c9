#pragma once

// The heart rates that the server has not confirmed: the class's rates that are no batch yet, the batches that wait
// to be sent, and the rules for sending them, kept in a database of their own so that a kill keeps each rate once.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/UploadJournal.h"

class OutboxDatabase;
struct OutboxTransaction;

/// The rates that the class has taken since its last batch, with what the batch that they make needs.
struct OutboxBuffer {
    /// The session, the class and its phase that they were taken in.
    UploadOwner owner;
    int course = 0;
    /// Shown to the coach when they cannot be sent; the server is not sent it.
    std::string title;
    int phase = 0;
    /// The member and the device that they were taken for: 0 and "" while the class did not know them.
    int student = 0;
    std::string device;
    std::vector<int> rates;
    /// The date of the first rate, in seconds, and the boot clock's whole seconds from it to the last.
    int begin = 0;
    int seconds = 0;
    /// The boot clock at the first rate, from which the class measures `seconds` while the process runs.
    double bootBegin = 0;

    bool operator==(const OutboxBuffer&) const = default;
    /// The batch as the server is sent it: the rates joined by "_", milliseconds a rate over the span, and the dates.
    HeartRateUpload upload() const;
};

/// Who wears the strap now, as the class knows it: what a batch that lacks its member or device takes.
struct Wearer {
    int course = 0;
    /// The member when the class has exactly one; with several, rates of nobody in particular say nothing of anyone.
    int student = 0;
    bool several = false;
    /// "" until the strap is reported.
    std::string device;
};

enum class OutboxState {
    /// It lacks its member or its device, which the class may still learn.
    waiting,
    /// It can be sent, in its session.
    ready,
    /// It will not be sent, and the coach has not been told yet.
    givenUp,
};

enum class GiveUpReason {
    /// Refused three times with the code of a class or a member that is not there.
    gone,
    /// Refused three times or more, for a day of time that has passed.
    refused,
    /// Not sent for a day of time that has passed: its session did not come back.
    unsent,
    /// Its user no longer has its shop.
    ownerGone,
    /// It did not have both its member and its device when its class ended, nor for a day.
    noWearer,
    /// Taken for nobody in particular in a class of several members.
    severalMembers,
};

/// One row of the outbox.
struct OutboxBatch {
    /// Its order: the oldest goes first.
    std::int64_t id = 0;
    OutboxState state = OutboxState::ready;
    UploadOwner owner;
    std::string title;
    /// Every member fixed when it was made, so that a second try is the same request as the first.
    HeartRateUpload upload;
    /// The server's refusals of it. Times are `Outbox::now`: when it was made, or became ready; its first refusal;
    /// before which it is not tried again.
    int refusals = 0;
    double since = 0;
    double firstRefusal = 0;
    double notBefore = 0;
    /// Once given up: why, and the server's last code (0 when it gave none).
    GiveUpReason reason = GiveUpReason::unsent;
    int code = 0;

    bool operator==(const OutboxBatch&) const = default;
};

/// Where the outbox's time stood when it was last written: time that has passed, and the clocks at that moment.
struct OutboxStamp {
    double elapsed = 0;
    double boot = 0;
    std::string bootId;
    std::int64_t date = 0;

    bool operator==(const OutboxStamp&) const = default;
};

/// What the outbox tells its owner, who shows the coach a line for each.
struct BatchGivenUp {
    int course = 0;
    /// "" when it was not known, as for batches kept before titles were.
    std::string title;
    int rates = 0;
    GiveUpReason reason = GiveUpReason::unsent;
    int code = 0;
    UploadOwner owner;

    bool operator==(const BatchGivenUp&) const = default;
};
/// The database could not be opened or read: it is kept as `aside`, and a new one is made.
struct OutboxSetAside {
    std::string aside;
    std::string why;
};
/// The database takes no writes: the outbox goes on in memory and tries again every second.
struct OutboxWritesFailing {
    std::string why;
};
/// It takes them again, and holds all that the outbox holds.
struct OutboxWritesRecovered {};
using OutboxNotice = std::variant<BatchGivenUp, OutboxSetAside, OutboxWritesFailing, OutboxWritesRecovered>;

/// What the key/value store kept of the rates before the outbox: the lines of the unsent uploads ("G_UnsentUploads")
/// and of the batches that waited for a member or a device ("G_HeartRatesWaiting"), and the class's buffer, with what
/// the class knows of it.
struct KeptJournal {
    std::string unsent;
    std::string waiting;
    /// "G_HeartRates": the rates joined by "_"; "G_HeartRatesBegin" and "G_HeartRatesEnd", their dates; and
    /// "G_HeartRatesStudent" and "G_HeartRatesDevice", the member and the device that they were taken for.
    std::string rates;
    int begin = 0;
    int end = 0;
    int student = 0;
    std::string device;
    UploadOwner owner;
    int course = 0;
    int phase = 0;
    std::string title;
};

/// The clocks that time that has passed is counted on.
struct OutboxClockReading {
    double boot = 0;
    std::string bootId;
    std::int64_t date = 0;
};

/// The class that ended last: its course, and the mark that it drew at its first phase, which tells it from a later
/// class of that course.
struct EndedClass {
    int course = 0;
    std::int64_t mark = 0;

    bool operator==(const EndedClass&) const = default;
};

/// What a database held when it was opened.
struct OutboxContents {
    std::deque<OutboxBatch> batches;
    std::optional<OutboxBuffer> buffer;
    std::optional<OutboxStamp> stamp;
    bool journalTakenIn = false;
    std::optional<EndedClass> endedClass;
};

/// The one owner of the heart rates on their way to the server, on the main thread. Its memory is what reads see, at
/// once; each change goes, as one transaction and in order, to a writer thread that holds the database, so that a kill
/// loses at most the last changes, whole, and never keeps a rate twice or a part of a batch.
///
/// One attempt is on its way at a time, the oldest ready batch of the session first. An attempt that gets no answer
/// holds back every batch for a pause of 5 s that doubles up to a minute; a refused batch waits alone for such a pause
/// while the later ones go on. A refused batch is given up at its third refusal when the code says that its class or
/// member is gone, and for any other code once it has been refused three times and for a day. A batch that cannot go
/// (another session's, a lost shop's, one without member or device) is given up a day after it was made, became ready,
/// or was first refused; the session's own wait for the server as long as it gives no answer, which passes. Days are
/// time that has passed: the boot clock, carried over restarts of the app, and the date
/// only across restarts of the device, never backwards; setting the date changes no batch's day.
///
/// Each give-up is logged and kept as a row until the owner takes its notice, so that a kill does not lose the
/// telling. The owner calls `takeNotices` after each call below and at least once a second while the outbox is not
/// `idle`, and shows the coach what each says.
class Outbox {
public:
    static constexpr int triesForARefusal = 3;
    static constexpr double firstPause = 5;
    static constexpr double lastPause = 60;
    /// The server's code for a class or a member that is not there.
    static constexpr int goneCode = 1004;
    static constexpr double aDay = 24 * 3600;

    using ClockReading = OutboxClockReading;
    using Clock = std::function<ClockReading()>;
    /// The engine's boot clock, the start of the device that it counts from, and the date.
    static ClockReading deviceClock();
    /// The time that has passed from `stamp` to `now`: the boot clock's within one start of the device, else the
    /// date's, never less than nothing.
    static double elapsed(const OutboxStamp& stamp, const ClockReading& now);

    using Contents = OutboxContents;

    /// Opens the database at `path`, or makes it. One that cannot be opened, is no database or fails its check is
    /// renamed to `path` + ".unreadable" (or the first free "-2", "-3" after it), never deleted, and a new one is made;
    /// the first `takeNotices` tells of it. Waits for the reading, not for any write. One outbox a file.
    static std::unique_ptr<Outbox> open(const std::string& path, Clock clock = deviceClock);
    /// The rules alone, on `contents`: nothing is kept.
    explicit Outbox(Clock clock = deviceClock, Contents contents = {});
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;
    /// Writes what is still waiting, trying once, and closes the database.
    ~Outbox();

    /// Seconds of time that has passed, from the first opening of the database.
    double now() const;

    // ---- The class's rates that are no batch yet

    /// As the class last kept it; empty before the first rate of a batch.
    const std::optional<OutboxBuffer>& buffer() const { return buffer_; }
    /// Replaces it, at each rate. A buffer without rates is none.
    void keepBuffer(OutboxBuffer buffer);
    /// Makes the buffer a batch, in one transaction that takes it out: ready when it has its member and device, or
    /// takes what it lacks of them from `wearer`; waiting otherwise. Nothing without a buffer.
    void fileBuffer(const Wearer& wearer);
    /// Gives the waiting batches of `wearer`'s class what they lack; true when one became ready.
    bool seatWaiting(const Wearer& wearer);
    /// The class's end: its buffer becomes a batch, and what still lacks its member or device is given up; the class
    /// is recorded as `ended` in the same transaction, so that a store that could not take its end does not bring it
    /// back.
    void endClass(const Wearer& wearer, std::optional<EndedClass> ended = std::nullopt);
    /// The last class whose end was recorded.
    const std::optional<EndedClass>& endedClass() const { return endedClass_; }

    // ---- Sending

    /// The batch to send now in `session`, which is then on its way until `ended`: null when another is, when the
    /// pause holds, or when none of the session may go. Batches of nobody become the session's, and those that have
    /// waited too long are given up. The pointer lasts until the next call that is not const: send a copy.
    const OutboxBatch* take(UploadOwner session);
    /// The batch that `take` would give now, without taking it.
    const OutboxBatch* next(UploadOwner session) const;
    struct Verdict {
        /// The server's tip is shown for a batch's first refusal only.
        bool showTip = false;
    };
    /// Settles the attempt of the batch `id`; `code` is the server's.
    Verdict ended(std::int64_t id, UploadEnd end, int code);
    /// Lets the batches go at once: they waited for a session, not for the server.
    void resetPause();
    /// Gives up at once every batch of a session that can never come back, as a shop that its user no longer has.
    void ownerGone(UploadOwner owner);
    /// Whether `owner` has a batch that is ready or waiting.
    bool holds(UploadOwner owner) const;
    /// Whether `session` has a ready batch, or one of nobody that becomes its own: one that may go now or after a
    /// pause.
    bool canSend(UploadOwner session) const;
    /// Nothing ready or waiting: no timer needs to tick for the outbox.
    bool idle() const;

    // ---- What the owner is told

    /// The notices since the last call, in order; a batch given up leaves the database with its notice.
    std::vector<OutboxNotice> takeNotices();

    /// Takes in what the key/value store kept before the outbox, once: true when the database has it, and the keys
    /// may be cleared; true at once when it had it before. False while the database takes no writes: the batches are
    /// sent from memory meanwhile, and the next start takes the keys in again unless the writer got them through.
    /// Waits for that one write.
    bool importJournal(const KeptJournal& kept);
    /// Returns once every change so far is in the database, or has failed to get there; for the background.
    void waitForWrites();

    const std::deque<OutboxBatch>& batches() const { return batches_; }

private:
    Outbox(Clock clock, Contents contents, std::unique_ptr<OutboxDatabase> database);

    OutboxBatch* find(std::int64_t id);
    OutboxBatch& add(OutboxBatch batch);
    void seat(OutboxBatch& batch, const Wearer& wearer);
    void giveUp(OutboxBatch& batch, GiveUpReason reason, int code);
    void giveUpExpired(UploadOwner session);
    void adopt(UploadOwner owner);
    bool onItsWay(const OutboxBatch& batch) const { return batch.id == onItsWay_; }
    /// Where its time stands now, to be kept with each commit.
    OutboxStamp stampNow() const;

    /// The changes since the last hand-over, which `commit` hands to the writer as one transaction.
    void put(const OutboxBatch& batch);
    void erase(std::int64_t id);
    void commit();

    Clock clock_;
    /// Time that had passed when it was opened, and the clocks at that moment.
    OutboxStamp stamp_;
    std::deque<OutboxBatch> batches_;
    std::optional<OutboxBuffer> buffer_;
    std::optional<EndedClass> endedClass_;
    bool journalTakenIn_ = false;
    std::int64_t lastId_ = 0;
    std::int64_t onItsWay_ = 0;
    /// After unanswered attempts: no batch goes before this time.
    double retryAt_ = 0;
    int unansweredInARow_ = 0;
    std::unique_ptr<OutboxDatabase> database_;
    std::unique_ptr<OutboxTransaction> changes_;
};
