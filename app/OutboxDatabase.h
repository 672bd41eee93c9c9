#pragma once

// The outbox's SQLite database and the one thread that writes it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Outbox.h"

struct OutboxConnection;

/// What one call of the outbox changed, to be written as a whole. Later changes of the same row replace earlier ones.
struct OutboxTransaction {
    /// The row as it now is, or none when it has gone.
    std::map<std::int64_t, std::optional<OutboxBatch>> batches;
    /// Set when the buffer changed: as it now is, or none.
    std::optional<std::optional<OutboxBuffer>> buffer;
    /// Set when a class has ended.
    std::optional<EndedClass> endedClass;
    /// Set when the chart's rates changed.
    std::optional<std::vector<int>> chart;
    /// Set when the outbox's time and its journal's mark are to be kept: with every change of a batch.
    std::optional<OutboxStamp> stamp;
    bool journalTakenIn = false;
    /// Synced to the disk at its commit, for what a power cut must not lose: a batch, a change of phase, an end. The
    /// other commits survive any kill of the process, and a power cut loses them at most back to the last synced one.
    bool durable = false;
    /// After its commit the WAL is emptied into the database: a class has ended.
    bool checkpoint = false;
    /// Holds every row of the outbox: what the database held is replaced by it.
    bool whole = false;

    bool empty() const { return batches.empty() && !buffer && !endedClass && !chart && !stamp && !whole; }
    /// Takes in a later transaction.
    void merge(OutboxTransaction later);
};

/// Holds the connection on a thread of its own, which writes the transactions that it is handed, in order, each whole:
/// those that wait when it starts one are written together, in one commit. One process, one connection: the database
/// is locked for it alone, so that its WAL index lives in memory and no shared-memory file can fail under it.
///
/// Only damage sets a database aside: what SQLite calls corrupt or no database, a failed check, or a layout that is not
/// this code's; and a later version's layout, which this code cannot read. Nothing is written to a file, nor its WAL
/// into it, before its layout is judged this code's. Anything else (busy, locked, I/O, out of memory, cannot open) is
/// that moment's failure: the file stays, and what was handed is kept and tried again every second; the first failure
/// and the first success after it are told, once each. A database that the outbox did not begin with (it could not be
/// read at the start, or a new one took the place of a damaged one) is read when it opens, and nothing is written until
/// the outbox has taken it in and handed all that it holds as one whole transaction.
class OutboxDatabase {
public:
    using Options = OutboxOptions;

    /// Starts the writer, which opens the database (or sets it aside and makes a new one) and reads it; waits for the
    /// reading, which `read` receives.
    OutboxDatabase(std::string path, Outbox::Contents& read, Options options);
    OutboxDatabase(const OutboxDatabase&) = delete;
    OutboxDatabase& operator=(const OutboxDatabase&) = delete;
    /// Tries once more what waits, and closes.
    ~OutboxDatabase();

    /// Returns the number of this hand-over, counted from 1.
    std::uint64_t hand(OutboxTransaction transaction);
    /// The number of the last hand-over that is committed, with all before it.
    std::uint64_t written() const;
    /// The commits that the database holds: the number that a lost WAL would lower. 0 until it has been read.
    std::int64_t commits() const { return commits_.load(); }
    /// The commits that the database held at its last synced commit in this run, which a power cut cannot lower; 0
    /// until then.
    std::int64_t syncedCommits() const { return syncedCommits_.load(); }
    /// Whether something handed is on its way to the disk, and the last attempt did not fail.
    bool writing() const;
    /// Waits until all that was handed is written, true, or an attempt that began since has failed, false.
    bool waitForWrites();
    /// What the writer has to tell since the last call.
    std::vector<OutboxNotice> takeNotices();

private:
    /// `later`: a later version's, which this code cannot read.
    enum class Opening { open, failed, damaged, later };

    void run(Outbox::Contents& read, std::promise<void>& opened);
    /// Opens and checks the database, setting aside one that is damaged, and reads it into `read`. False, with the
    /// cause in `why`, when there is no connection after it.
    bool connect(Outbox::Contents& read, std::string& why);
    Opening open(Outbox::Contents& contents, std::string& why);
    /// Renames the database and its journal to the first free name beside it, damaged or of a later version; false,
    /// with `why`, when it cannot.
    bool setAside(const std::string& cause, std::string& why, bool laterVersion = false);
    /// False, with `why`; `damaged` says whether the failure was damage.
    bool write(const OutboxTransaction& transaction, std::string& why, bool& damaged);
    void tell(OutboxNotice notice);

    const std::string path_;
    const Options options_;
    /// Only the writer thread touches these.
    std::unique_ptr<OutboxConnection> connection_;
    /// The outbox has not taken in what the database holds: nothing but a whole transaction is written.
    bool unread_ = false;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<OutboxTransaction> queued_;
    bool stopping_ = false;
    /// Counts the hand-overs, those written and the attempts that failed, for `waitForWrites`.
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t attempts_ = 0;
    std::uint64_t lastFailedAttempt_ = 0;
    bool failing_ = false;
    std::vector<OutboxNotice> notices_;
    std::atomic<std::int64_t> commits_ = 0;
    std::atomic<std::int64_t> syncedCommits_ = 0;
    std::thread writer_;
};
