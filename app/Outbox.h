#pragma once

// The heart rates that the server has not confirmed: the class's rates that are no batch yet, the batches that wait
// to be sent, and the rules for sending them, kept in a database of their own so that a kill keeps each rate once.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

/// Numbered from 0 one after the other, each with its names in `namesOf`.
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
    /// Its row in the database could not be read.
    unreadable,
};

/// What a reason is called: in the database, which keeps it by that name, and in the log.
struct GiveUpReasonNames {
    const char* stored = "";
    const char* said = "";
};
/// The one table of the reasons' names, which the build does not let a reason lack.
GiveUpReasonNames namesOf(GiveUpReason reason);
/// The reason that the database keeps under `stored`; none for a name of no reason.
std::optional<GiveUpReason> reasonNamed(std::string_view stored);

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

/// The class that ended last: its course, and the mark that it drew at its first phase, which tells it from a later
/// class of that course.
struct EndedClass {
    int course = 0;
    std::int64_t mark = 0;

    bool operator==(const EndedClass&) const = default;
};

/// What a database held when it was read.
struct OutboxContents {
    std::deque<OutboxBatch> batches;
    std::optional<OutboxBuffer> buffer;
    std::optional<OutboxStamp> stamp;
    bool journalTakenIn = false;
    std::optional<EndedClass> endedClass;
    /// The latest rates of the class's chart, oldest first.
    std::vector<int> chart;
    /// False when the database could not be read at the start: the outbox begins empty, and takes in what the
    /// database holds once it can be read.
    bool read = true;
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
    /// It was made by a later version of the app, whose layout this one cannot read: nothing was damaged.
    bool laterVersion = false;
};
/// The database takes no writes: the outbox goes on in memory and tries again every second.
struct OutboxWritesFailing {
    std::string why;
};
/// It takes them again, and holds all that the outbox holds.
struct OutboxWritesRecovered {};
/// The database holds fewer commits than the app saw: its WAL was lost or it was replaced, and with them rates.
struct OutboxCommitsLost {
    std::int64_t held = 0;
    std::int64_t seen = 0;
};
/// The database could be read only after the start: the outbox takes it in, and no owner sees this.
struct OutboxReadLate {
    OutboxContents contents;
};
using OutboxNotice = std::variant<BatchGivenUp, OutboxSetAside, OutboxWritesFailing, OutboxWritesRecovered,
                                  OutboxCommitsLost, OutboxReadLate>;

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

/// What the app tells the outbox that it opens.
struct OutboxOptions {
    /// The `syncedCommits` that the app last kept: a database that holds fewer is told of as one that lost rates.
    std::int64_t commitsSeen = 0;
    /// Called on the writer thread after each commit, which may let a batch go, and when the database could be read
    /// only after the start, which the next `takeNotices` takes in.
    std::function<void()> written;
};

/// The one owner of the heart rates on their way to the server, on the main thread. Its memory is what reads see, at
/// once; each change goes, as one transaction and in order, to a writer thread that holds the database. A kill of the
/// process keeps every change that the writer has committed, whole, and never a rate twice or a part of a batch; a
/// change that it had not committed yet is lost with the process. A power cut keeps what was committed up to the last
/// batch, change of phase or end, which are synced to the disk. Nothing is sent before its row is committed: a batch
/// that the server took is never sent again under another span.
///
/// One attempt is on its way at a time, the oldest ready batch of the session first. An attempt that gets no answer
/// holds back every batch for a pause of 5 s that doubles up to a minute; a refused batch waits alone for such a pause
/// while the later ones go on. A refused batch is given up at its third refusal when the code says that its class or
/// member is gone, and for any other code once it has been refused three times and for a day. A batch that cannot go
/// (another session's, a lost shop's, one without member or device) is given up a day after it was made, became ready,
/// or was first refused; the session's own wait for the server as long as it gives no answer, which passes. Days are
/// time that has passed: the boot clock, carried over restarts of the app, and the date only across restarts of the
/// device, never backwards; setting the date changes no batch's day.
///
/// Each give-up is logged and kept as a row until the owner takes its notice, so that a kill does not lose the
/// telling. The owner calls `takeNotices` after each call below and at least once a second while the outbox is not
/// `idle` or has changes that are not committed, and shows the coach what each says.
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

    using Options = OutboxOptions;

    /// Opens the database at `path`, or makes it. Only a damaged one (what SQLite calls corrupt or no database, or one
    /// that fails its check or has a layout that is not this code's) or one of a later version is renamed, unchanged,
    /// to `path` + ".unreadable" (or the first free "-2", "-3" after it), never deleted, and a new one made; the first
    /// `takeNotices` tells of it. One that cannot be opened or read for the moment is tried again every second and
    /// taken in once it can be. Waits for the reading, not for any write. One outbox a file.
    static std::unique_ptr<Outbox> open(const std::string& path, Clock clock = deviceClock, Options options = {});
    /// The rules alone, on `contents`: nothing is kept.
    explicit Outbox(Clock clock = deviceClock, Contents contents = {});
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;
    /// Writes what is still waiting, trying once, and closes the database.
    ~Outbox();

    /// Seconds of time that has passed, from the first opening of the database.
    double now() const;

    /// Makes every change within its life one transaction, handed to the writer at its end.
    class OneCommit {
    public:
        explicit OneCommit(Outbox& outbox);
        OneCommit(const OneCommit&) = delete;
        OneCommit& operator=(const OneCommit&) = delete;
        ~OneCommit();

    private:
        Outbox& outbox_;
    };

    // ---- The class's rates that are no batch yet

    /// As the class last kept it; empty before the first rate of a batch.
    const std::optional<OutboxBuffer>& buffer() const { return buffer_; }
    /// Replaces it, at each rate. A buffer without rates is none.
    void keepBuffer(OutboxBuffer buffer);
    /// Makes the buffer a batch, in one synced transaction that takes it out: ready when it has its member and
    /// device, or takes what it lacks of them from `wearer`; waiting otherwise. Nothing without a buffer.
    void fileBuffer(const Wearer& wearer);
    /// Gives the waiting batches of `wearer`'s class what they lack; true when one became ready.
    bool seatWaiting(const Wearer& wearer);
    /// The class's end, in one synced transaction after which the WAL is emptied: its buffer becomes a batch, what
    /// still lacks its member or device is given up, and the class is recorded as `ended`, so that a store that could
    /// not take its end does not bring it back.
    void endClass(const Wearer& wearer, std::optional<EndedClass> ended = std::nullopt);
    /// The last class whose end was recorded.
    const std::optional<EndedClass>& endedClass() const { return endedClass_; }
    /// The latest rates of the class's chart, which a restart draws again.
    const std::vector<int>& chart() const { return chart_; }
    void keepChart(std::vector<int> rates);

    // ---- Sending

    /// The batch to send now in `session`, which is then on its way until `ended`: null when another is, when the
    /// pause holds, when none of the session may go, or when its row is not committed yet. Batches of nobody become
    /// the session's, and those that have waited too long are given up. The pointer lasts until the next call that is
    /// not const: send a copy.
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
    /// Whether `session` has a ready batch, or one of nobody that becomes its own: one that may go now, after a pause
    /// or once it is committed.
    bool canSend(UploadOwner session) const;
    /// Nothing ready or waiting: no timer needs to tick for the outbox.
    bool idle() const;
    /// Whether every change so far is committed.
    bool allWritten() const;
    /// Whether a change is on its way to the disk, which is not failing: one that will soon be committed.
    bool writing() const;
    /// The commits that the database holds; 0 while it has not been read.
    std::int64_t commits() const;
    /// Those that it held at its last synced commit of this run, which the app keeps to tell a lost WAL or database:
    /// what a power cut may take back is never counted. 0 until the first.
    std::int64_t syncedCommits() const;

    // ---- What the owner is told

    /// The notices since the last call, in order; a batch given up leaves the database with its notice.
    std::vector<OutboxNotice> takeNotices();

    /// Takes in what the key/value store kept before the outbox, once, in one synced commit; not within a `OneCommit`.
    /// Waits for no write: the keys stay until `journalKept`, and the next start takes them in again unless the
    /// writer got them through.
    void importJournal(const KeptJournal& kept);
    /// Whether the database holds what the store kept before the outbox, so that its keys may be cleared: at once when
    /// it held it at the start, else once the commit of `importJournal` is written.
    bool journalKept() const;
    /// Returns once every change so far is in the database, or has failed to get there; for the background.
    void waitForWrites();

    const std::deque<OutboxBatch>& batches() const { return batches_; }

private:
    Outbox(Clock clock, Contents contents, std::unique_ptr<OutboxDatabase> database);

    OutboxBatch* find(std::int64_t id);
    OutboxBatch& add(OutboxBatch batch);
    /// The one way from rates to a batch: behind the others, ready when it has its member and device or takes what it
    /// lacks of them from `wearer`, waiting otherwise, and synced at its commit.
    OutboxBatch& addBatchOf(const OutboxBuffer& buffer, const Wearer& wearer);
    void seat(OutboxBatch& batch, const Wearer& wearer);
    void giveUp(OutboxBatch& batch, GiveUpReason reason, int code);
    void giveUpExpired(UploadOwner session);
    void adopt(UploadOwner owner);
    bool onItsWay(const OutboxBatch& batch) const { return batch.id == onItsWay_; }
    bool committed(const OutboxBatch& batch) const;
    /// Where its time stands now, to be kept with each commit.
    OutboxStamp stampNow() const;
    /// Takes in a database that could not be read at the start: its rows go first, and all is handed as a whole.
    void takeIn(Contents read);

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
    std::vector<int> chart_;
    bool journalTakenIn_ = false;
    /// The hand-over that took the journal in; 0 when the database held it before.
    std::uint64_t journalHanded_ = 0;
    /// The batches that this run took in from the journal, which a database read late may hold already.
    std::vector<std::int64_t> imported_;
    std::int64_t lastId_ = 0;
    std::int64_t onItsWay_ = 0;
    /// After unanswered attempts: no batch goes before this time.
    double retryAt_ = 0;
    int unansweredInARow_ = 0;
    std::unique_ptr<OutboxDatabase> database_;
    std::unique_ptr<OutboxTransaction> changes_;
    /// The hand-over of the latest change of each batch that may not be committed yet.
    std::map<std::int64_t, std::uint64_t> unwritten_;
    std::uint64_t lastHanded_ = 0;
    int openCommits_ = 0;
};
