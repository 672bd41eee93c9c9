#pragma once

// The outbox's SQLite database and the one thread that writes it.

#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Outbox.h"

/// What one call of the outbox changed, to be written as a whole. Later changes of the same row replace earlier ones.
struct OutboxTransaction {
    /// The row as it now is, or none when it has gone.
    std::map<std::int64_t, std::optional<OutboxBatch>> batches;
    /// Set when the buffer changed: as it now is, or none.
    std::optional<std::optional<OutboxBuffer>> buffer;
    /// Set when a class has ended.
    std::optional<EndedClass> endedClass;
    OutboxStamp stamp;
    bool journalTakenIn = false;

    bool empty() const { return batches.empty() && !buffer && !endedClass; }
    /// Takes in a later transaction.
    void merge(OutboxTransaction later);
};

/// Holds the connection on a thread of its own, which writes the transactions that it is handed, in order, each whole:
/// those that wait when it starts one are written together, in one commit. The database is in WAL mode, synced at
/// each commit (synchronous=FULL): a phone that loses its power mid-class keeps what was committed, and a confirmed
/// batch stays confirmed. A transaction that fails is rolled back and kept, with what comes after it, and tried again
/// every second; the first failure and the first success after it are told, once each.
class OutboxDatabase {
public:
    /// Starts the writer, which opens the database (or sets it aside and makes a new one) and reads it; waits for the
    /// reading, which `read` receives.
    OutboxDatabase(std::string path, Outbox::Contents& read);
    OutboxDatabase(const OutboxDatabase&) = delete;
    OutboxDatabase& operator=(const OutboxDatabase&) = delete;
    /// Tries once more what waits, and closes.
    ~OutboxDatabase();

    void hand(OutboxTransaction transaction);
    /// Waits until all that was handed is written, true, or an attempt that began since has failed, false.
    bool waitForWrites();
    /// What the writer has to tell since the last call.
    std::vector<OutboxNotice> takeNotices();

private:
    struct Connection;
    enum class Opening { open, failed, unusable };

    void run(Outbox::Contents& read, std::promise<void>& opened);
    /// Opens and checks the database, setting aside one that cannot be used, and reads it into `read` when given.
    /// False, with the cause in `why`, when there is no connection after it.
    bool connect(Outbox::Contents* read, std::string& why);
    /// `unusable` for a database that cannot be opened, read or checked, which the new one must not replace.
    Opening open(Outbox::Contents& contents, bool atStart, std::string& why);
    /// Renames the database and its journal to the first free name beside it; false, with `why`, when it cannot.
    bool setAside(const std::string& cause, std::string& why);
    bool write(const OutboxTransaction& transaction, std::string& why);
    void tell(OutboxNotice notice);

    const std::string path_;
    /// Only the writer thread touches these.
    std::unique_ptr<Connection> connection_;
    /// Whether the outbox's memory began as what the database held.
    bool readAtStart_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<OutboxTransaction> queued_;
    bool stopping_ = false;
    /// Counts the hand-overs, those written and the attempts that failed, for `waitForWrites`.
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t attempts_ = 0;
    std::uint64_t lastFailedAttempt_ = 0;
    std::vector<OutboxNotice> notices_;
    std::thread writer_;
};
