#include "app/OutboxDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <utility>

#include "app/OutboxConnection.h"
#include "app/OutboxLayout.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

namespace {

/// Small pages: a commit a rate writes two of them.
constexpr int pageSize = 1024;
/// The WAL is emptied into the database at about a megabyte, and kept at no more than that.
constexpr int checkpointPages = 1000;
constexpr int walLimit = checkpointPages * pageSize;

/// What SQLite calls damage; every other failure is that moment's.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

void OutboxTransaction::merge(OutboxTransaction later) {
    if (later.whole) {
        const bool wasDurable = durable;
        *this = std::move(later);
        durable |= wasDurable;
        return;
    }
    for (auto& [id, batch] : later.batches) batches[id] = std::move(batch);
    if (later.buffer) buffer = std::move(later.buffer);
    if (later.endedClass) endedClass = later.endedClass;
    if (later.chart) chart = std::move(later.chart);
    if (later.stamp) stamp = std::move(later.stamp);
    journalTakenIn = later.journalTakenIn;
    durable |= later.durable;
    checkpoint |= later.checkpoint;
}

OutboxDatabase::OutboxDatabase(std::string path, Outbox::Contents& read, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    std::promise<void> opened;
    std::future<void> reading = opened.get_future();
    writer_ = std::thread([this, &read, &opened] { run(read, opened); });
    reading.wait();
}

OutboxDatabase::~OutboxDatabase() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

std::uint64_t OutboxDatabase::hand(OutboxTransaction transaction) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        if (queued_) {
            queued_->merge(std::move(transaction));
        } else {
            queued_ = std::move(transaction);
        }
        number = ++handed_;
    }
    changed_.notify_all();
    return number;
}

std::uint64_t OutboxDatabase::written() const {
    const std::lock_guard lock(mutex_);
    return written_;
}

bool OutboxDatabase::writing() const {
    const std::lock_guard lock(mutex_);
    return handed_ > written_ && !failing_;
}

bool OutboxDatabase::waitForWrites() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handed_;
    const std::uint64_t since = attempts_;
    changed_.wait(lock, [&] { return written_ >= target || lastFailedAttempt_ > since; });
    return written_ >= target;
}

std::vector<OutboxNotice> OutboxDatabase::takeNotices() {
    const std::lock_guard lock(mutex_);
    return std::exchange(notices_, {});
}

void OutboxDatabase::tell(OutboxNotice notice) {
    const std::lock_guard lock(mutex_);
    notices_.push_back(std::move(notice));
}

void OutboxDatabase::run(Outbox::Contents& read, std::promise<void>& opened) {
    std::string why;
    if (!connect(read, why)) {
        engine::log("The outbox %s cannot be opened for now: %s", path_.c_str(), why.c_str());
        // What the outbox holds meanwhile is written once it has taken in what the database holds.
        read = {.read = false};
        unread_ = true;
    }
    opened.set_value();

    using Clock = std::chrono::steady_clock;
    std::optional<OutboxTransaction> pending;
    bool failing = false;
    Clock::time_point retryAt = Clock::now() + std::chrono::seconds(1);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (pending || !connection_) {
            // After a failure the next try waits a second, unless the outbox closes or hands more.
            changed_.wait_until(lock, retryAt, [&] { return stopping_ || queued_; });
        } else {
            changed_.wait(lock, [&] { return stopping_ || queued_; });
        }
        if (queued_) {
            if (pending) {
                pending->merge(std::move(*queued_));
            } else {
                pending = std::move(*queued_);
            }
            queued_.reset();
        }
        const bool last = stopping_;
        if (!pending && connection_) {
            if (last) break;
            continue;
        }
        const std::uint64_t upTo = handed_;
        const std::uint64_t attempt = ++attempts_;
        lock.unlock();
        bool wake = false;
        if (!connection_) {
            Outbox::Contents late;
            if (connect(late, why)) {
                tell(OutboxReadLate{std::move(late)});
                wake = true;
            }
        }
        bool written = false;
        bool told = pending.has_value();
        if (pending && connection_ && unread_ && !pending->whole) {
            // No failure that the coach needs to hear of: the outbox takes the database in at its next call.
            why = "the outbox has not taken in what the database holds";
            told = false;
        } else if (pending && connection_) {
            bool damaged = false;
            written = write(*pending, why, damaged);
            if (damaged) {
                // What the outbox holds goes whole into the next database.
                connection_.reset();
                std::string asideWhy;
                if (!setAside(why, asideWhy)) why = asideWhy;
                unread_ = true;
            }
        }
        if (written) unread_ = false;
        if (told && written != !failing) {
            engine::log(written ? "The outbox %s takes writes again" : "The outbox %s takes no writes: %s",
                        path_.c_str(), why.c_str());
        }
        if (last && pending && !written) {
            engine::log("The outbox %s closes without its last changes: %s", path_.c_str(), why.c_str());
        }
        if ((wake || written) && options_.written) options_.written();
        lock.lock();
        if (written) {
            written_ = upTo;
            pending.reset();
            if (std::exchange(failing, false)) notices_.emplace_back(std::in_place_type<OutboxWritesRecovered>);
        } else {
            lastFailedAttempt_ = attempt;
            retryAt = Clock::now() + std::chrono::seconds(1);
            if (told && !std::exchange(failing, true))
                notices_.emplace_back(std::in_place_type<OutboxWritesFailing>, OutboxWritesFailing{why});
        }
        failing_ = failing;
        changed_.notify_all();
        if (last) break;
    }
}

bool OutboxDatabase::write(const OutboxTransaction& transaction, std::string& why, bool& damaged) {
    int failed = SQLITE_OK;
    if (connection_->write(transaction, why, failed)) {
        commits_ = connection_->commits;
        if (transaction.durable) syncedCommits_ = connection_->commits;
        return true;
    }
    damaged = isDamage(failed);
    return false;
}

bool OutboxDatabase::connect(Outbox::Contents& read, std::string& why) {
    // Once more after a database is set aside, for the new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Outbox::Contents contents;
        const Opening opening = open(contents, why);
        if (opening == Opening::damaged || opening == Opening::later) {
            const std::string cause = why;
            if (!setAside(cause, why, opening == Opening::later)) return false;
            continue;
        }
        if (opening == Opening::failed) return false;
        read = std::move(contents);
        return true;
    }
    return false;
}

OutboxDatabase::Opening OutboxDatabase::open(Outbox::Contents& contents, std::string& why) {
    struct stat info {};
    const bool existed = lstat(path_.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        why = "it is no file";
        return Opening::damaged;
    }
    // Only its owner may read it, nor its WAL, which takes its mode.
    if (!existed) {
        const int made = ::open(path_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made >= 0) ::close(made);
    }
    auto connection = std::make_unique<OutboxConnection>();
    const auto failure = [&](std::string cause, std::optional<int> failed = std::nullopt) {
        why = std::move(cause);
        std::ranges::replace(why, '\n', ' ');
        return isDamage(failed.value_or(connection->code())) ? Opening::damaged : Opening::failed;
    };
    if (sqlite3_open_v2(path_.c_str(), &connection->database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        return failure(connection->error());
    }
    sqlite3_extended_result_codes(connection->database, 1);
    // Another process that holds the file for a moment is waited for a little, then tried again a second later.
    sqlite3_busy_timeout(connection->database, 100);
    // Nothing is written to a file before it is judged the outbox's: not even its WAL into it, as a close would.
    if (sqlite3_db_config(connection->database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK) {
        return failure(connection->error());
    }
    // Before the first read: the file stays locked for this connection, and its WAL index in its memory.
    if (connection->answer("PRAGMA locking_mode=EXCLUSIVE").value_or("") != "exclusive") {
        return failure("its lock cannot be set: " + connection->error());
    }

    const auto checked = connection->answer("PRAGMA quick_check");
    if (!checked) {
        const Opening opening = failure(connection->error());
        // A check that cannot read the schema at all, as one of a format that SQLite does not know, fails for the
        // file's own bytes, which no later try reads either.
        return (connection->code() & 0xff) == SQLITE_ERROR ? Opening::damaged : opening;
    }
    if (*checked != "ok") {
        why = "its check says " + *checked;
        std::ranges::replace(why, '\n', ' ');
        return Opening::damaged;
    }
    const auto version = connection->number("PRAGMA user_version");
    const auto objects = connection->number("SELECT count(*) FROM sqlite_schema");
    if (!version || !objects) return failure(connection->error());
    // A file made before its tables were is as a new one.
    const bool empty = *version == 0 && *objects == 0;
    OutboxJudgement judged;
    if (!empty) {
        const auto judgement = judgeOutboxLayout(connection->database, *version);
        if (!judgement) return failure(connection->error());
        judged = *judgement;
        why = judged.why;
        if (judged.kind == OutboxJudgement::later) return Opening::later;
        if (judged.kind == OutboxJudgement::foreign) return Opening::damaged;
    }

    // The outbox's: from here on it is written.
    if (empty && !connection->execute(engine::format("PRAGMA page_size=%d", pageSize).c_str())) {
        return failure(connection->error());
    }
    if (connection->answer("PRAGMA journal_mode=WAL").value_or("") != "wal") {
        return failure("its journal cannot be set: " + connection->error());
    }
    if (!connection->execute("PRAGMA synchronous=NORMAL") ||
        !connection->execute(engine::format("PRAGMA wal_autocheckpoint=%d", checkpointPages).c_str()) ||
        !connection->execute(engine::format("PRAGMA journal_size_limit=%d", walLimit).c_str())) {
        return failure("its journal cannot be set: " + connection->error());
    }
    if (int failed = SQLITE_OK; (empty || judged.kind == OutboxJudgement::earlier) && !connection->makeTables(failed)) {
        return failure("its tables cannot be made", failed);
    }
    // Its WAL goes into it at the close, as it goes at a checkpoint.
    if (sqlite3_db_config(connection->database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr) != SQLITE_OK) {
        return failure(connection->error());
    }
    if (!connection->prepare()) return failure(connection->error());

    std::vector<BatchGivenUp> lost;
    std::vector<std::int64_t> unreadable;
    bool bufferUnreadable = false;
    if (!connection->read(contents, lost, unreadable, bufferUnreadable)) return failure(connection->error());
    // A new file after a kept-aside one goes on counting, so that the kept-aside one is not told of twice.
    if (empty) connection->commits = std::max(commits_.load(), connection->commits);
    if (int failed = SQLITE_OK; !connection->takeOut(unreadable, bufferUnreadable, failed)) {
        return failure("its unreadable rows cannot be taken out", failed);
    }
    for (BatchGivenUp& row : lost) tell(std::move(row));
    if (connection->commits < options_.commitsSeen && !empty) {
        engine::log("The outbox %s holds %lld commits where %lld were seen: its latest ones are lost", path_.c_str(),
                    static_cast<long long>(connection->commits), static_cast<long long>(options_.commitsSeen));
        tell(OutboxCommitsLost{.held = connection->commits, .seen = options_.commitsSeen});
    } else if (empty && commits_.load() == 0 && options_.commitsSeen > 0) {
        engine::log("The outbox %s is new where %lld commits were seen: they are lost", path_.c_str(),
                    static_cast<long long>(options_.commitsSeen));
        tell(OutboxCommitsLost{.held = 0, .seen = options_.commitsSeen});
    }
    commits_ = std::max(commits_.load(), connection->commits);
    connection->commits = commits_;
    connection_ = std::move(connection);
    return Opening::open;
}

bool OutboxDatabase::setAside(const std::string& cause, std::string& why, bool laterVersion) {
    // Its journal holds its last transactions, and goes with it; the index of a WAL of before too.
    const std::string aside = engine::files::keepAside(path_, {"-wal", "-shm"});
    if (aside.empty()) {
        why = engine::format("%s, and it cannot be kept aside: %s", cause.c_str(), std::strerror(errno));
        return false;
    }
    engine::files::syncFolderOf(path_);
    engine::log("The outbox %s is %s (%s): it is kept as %s, and a new one is made", path_.c_str(),
                laterVersion ? "of a later version" : "damaged", cause.c_str(), aside.c_str());
    // The new one goes on counting from the commits that the app saw: its loss is told here, once.
    commits_ = std::max(commits_.load(), options_.commitsSeen);
    tell(OutboxSetAside{.aside = aside, .why = cause, .laterVersion = laterVersion});
    return true;
}
