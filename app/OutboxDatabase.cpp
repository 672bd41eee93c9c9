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
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

namespace {

/// The layout that this code writes; a database of another is read by no one here.
constexpr int schemaVersion = 1;

/// STRICT, so that a row holds only the types that it is read as.
constexpr const char* schema[] = {
    "CREATE TABLE batch ("
    " id INTEGER PRIMARY KEY,"
    " state TEXT NOT NULL CHECK (state IN ('waiting', 'ready', 'given up')),"
    " user INTEGER NOT NULL, shop INTEGER NOT NULL, title TEXT NOT NULL,"
    " student INTEGER NOT NULL, course INTEGER NOT NULL, device TEXT NOT NULL, phase INTEGER NOT NULL,"
    " interval_ms INTEGER NOT NULL, rates TEXT NOT NULL, begin_date INTEGER NOT NULL, end_date INTEGER NOT NULL,"
    " refusals INTEGER NOT NULL, since REAL NOT NULL, first_refusal REAL NOT NULL, next_try REAL NOT NULL,"
    " reason TEXT NOT NULL, code INTEGER NOT NULL) STRICT",
    "CREATE TABLE buffer ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " user INTEGER NOT NULL, shop INTEGER NOT NULL, course INTEGER NOT NULL, title TEXT NOT NULL,"
    " phase INTEGER NOT NULL, student INTEGER NOT NULL, device TEXT NOT NULL, rates TEXT NOT NULL,"
    " begin_date INTEGER NOT NULL, seconds INTEGER NOT NULL, boot_begin REAL NOT NULL) STRICT",
    // Where its time stood at the last commit, and whether the key/value store's lines are in.
    "CREATE TABLE outbox ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " elapsed REAL NOT NULL, boot REAL NOT NULL, boot_id TEXT NOT NULL, date INTEGER NOT NULL,"
    " journal_taken_in INTEGER NOT NULL) STRICT",
};

constexpr char selectBatches[] =
    "SELECT id, state, user, shop, title, student, course, device, phase, interval_ms, rates, begin_date, end_date,"
    " refusals, since, first_refusal, next_try, reason, code FROM batch ORDER BY id";
constexpr char putBatch[] =
    "INSERT OR REPLACE INTO batch (id, state, user, shop, title, student, course, device, phase, interval_ms, rates,"
    " begin_date, end_date, refusals, since, first_refusal, next_try, reason, code)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char eraseBatch[] = "DELETE FROM batch WHERE id = ?";
constexpr char selectBuffer[] =
    "SELECT user, shop, course, title, phase, student, device, rates, begin_date, seconds, boot_begin FROM buffer";
constexpr char putBuffer[] =
    "INSERT OR REPLACE INTO buffer (id, user, shop, course, title, phase, student, device, rates, begin_date, seconds,"
    " boot_begin) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char eraseBuffer[] = "DELETE FROM buffer";
// Not in the first layout: made where it is missing, and a database without it has no ended class.
constexpr char endedClassTable[] =
    "CREATE TABLE IF NOT EXISTS ended_class ("
    " id INTEGER PRIMARY KEY CHECK (id = 1), course INTEGER NOT NULL, mark INTEGER NOT NULL) STRICT";
constexpr char selectEndedClass[] = "SELECT course, mark FROM ended_class";
constexpr char putEndedClass[] = "INSERT OR REPLACE INTO ended_class (id, course, mark) VALUES (1, ?, ?)";
constexpr char selectState[] = "SELECT elapsed, boot, boot_id, date, journal_taken_in FROM outbox";
constexpr char putState[] =
    "INSERT OR REPLACE INTO outbox (id, elapsed, boot, boot_id, date, journal_taken_in) VALUES (1, ?, ?, ?, ?, ?)";

const char* nameOf(OutboxState state) {
    switch (state) {
        case OutboxState::waiting: return "waiting";
        case OutboxState::ready: return "ready";
        case OutboxState::givenUp: return "given up";
    }
    return "";
}

constexpr std::pair<GiveUpReason, const char*> reasonNames[] = {
    {GiveUpReason::gone, "gone"},          {GiveUpReason::refused, "refused"},
    {GiveUpReason::unsent, "unsent"},      {GiveUpReason::ownerGone, "owner gone"},
    {GiveUpReason::noWearer, "no wearer"}, {GiveUpReason::severalMembers, "several members"},
};

const char* nameOf(GiveUpReason reason) {
    for (const auto& [value, name] : reasonNames) {
        if (value == reason) return name;
    }
    return "";
}

std::optional<OutboxState> stateNamed(std::string_view name) {
    for (OutboxState state : {OutboxState::waiting, OutboxState::ready, OutboxState::givenUp}) {
        if (name == nameOf(state)) return state;
    }
    return {};
}

std::optional<GiveUpReason> reasonNamed(std::string_view name) {
    for (const auto& [value, named] : reasonNames) {
        if (name == named) return value;
    }
    return {};
}

/// One prepared statement, with bound parameters alone.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    explicit operator bool() const { return statement_ != nullptr; }

    /// Binds the values in order and steps once: SQLITE_DONE or SQLITE_ROW, or the error.
    template <class... Values>
    int run(const Values&... values) {
        if (!statement_) return SQLITE_ERROR;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        int index = 0;
        (bind(++index, values), ...);
        return sqlite3_step(statement_);
    }
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }

    /// The column, when it holds that type; a value out of an int's range is none.
    std::optional<std::int64_t> integer(int column) const {
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return {};
        return sqlite3_column_int64(statement_, column);
    }
    std::optional<int> whole(int column) const {
        const auto value = integer(column);
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return {};
        return static_cast<int>(*value);
    }
    std::optional<double> real(int column) const {
        if (sqlite3_column_type(statement_, column) != SQLITE_FLOAT) return {};
        return sqlite3_column_double(statement_, column);
    }
    std::optional<std::string> text(int column) const {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) return {};
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (!bytes) return std::string();
        return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, int value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }
    void bind(int index, const std::string& value) {
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, const char* value) { sqlite3_bind_text(statement_, index, value, -1, SQLITE_STATIC); }

    sqlite3_stmt* statement_ = nullptr;
};

/// Reads the fields of a row in order, and says whether every one held what it is read as.
class RowReader {
public:
    explicit RowReader(const Statement& statement) : statement_(statement) {}

    template <class Value>
    RowReader& operator>>(Value& value) {
        const int column = next_++;
        if constexpr (std::is_same_v<Value, int>) {
            take(value, statement_.whole(column));
        } else if constexpr (std::is_same_v<Value, std::int64_t>) {
            take(value, statement_.integer(column));
        } else if constexpr (std::is_same_v<Value, double>) {
            take(value, statement_.real(column));
        } else {
            take(value, statement_.text(column));
        }
        return *this;
    }
    bool whole() const { return whole_; }

private:
    template <class Value, class Read>
    void take(Value& value, Read read) {
        if (read) {
            value = std::move(*read);
        } else {
            whole_ = false;
        }
    }

    const Statement& statement_;
    int next_ = 0;
    bool whole_ = true;
};

std::optional<std::vector<int>> ratesOf(const std::string& text) {
    std::vector<int> rates;
    if (text.empty()) return rates;
    for (const std::string& rate : zr::StringUtils::split(text, '_')) {
        if (rate.empty() || std::to_string(zr::leadingInteger(rate)) != rate) return {};
        rates.push_back(zr::leadingInteger(rate));
    }
    return rates;
}

}  // namespace

void OutboxTransaction::merge(OutboxTransaction later) {
    for (auto& [id, batch] : later.batches) batches[id] = std::move(batch);
    if (later.buffer) buffer = std::move(later.buffer);
    if (later.endedClass) endedClass = later.endedClass;
    stamp = std::move(later.stamp);
    journalTakenIn = later.journalTakenIn;
}

/// The connection and its statements; only the writer thread touches it.
struct OutboxDatabase::Connection {
    sqlite3* database = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(database); }

    std::string error() const { return database ? sqlite3_errmsg(database) : "out of memory"; }
    bool execute(const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    /// The text of the first column of the first row.
    std::optional<std::string> answer(const char* sql) {
        Statement statement(database, sql);
        if (statement.step() != SQLITE_ROW) return {};
        if (const auto text = statement.text(0)) return text;
        if (const auto number = statement.integer(0)) return std::to_string(*number);
        return {};
    }

    /// False, with what is wrong in `why`, for a database that cannot be read as this code writes it.
    bool read(Outbox::Contents& contents, std::string& why) {
        Statement batches(database, selectBatches);
        Statement buffer(database, selectBuffer);
        Statement state(database, selectState);
        if (!batches || !buffer || !state) {
            why = "its tables are not the outbox's: " + error();
            return false;
        }
        int step = SQLITE_ROW;
        while ((step = batches.step()) == SQLITE_ROW) {
            OutboxBatch batch;
            HeartRateUpload& upload = batch.upload;
            std::string stateName, reasonName;
            RowReader row(batches);
            row >> batch.id >> stateName >> batch.owner.user >> batch.owner.shop >> batch.title >> upload.student >>
                upload.course >> upload.device >> upload.phase >> upload.interval >> upload.rates >> upload.begin >>
                upload.end >> batch.refusals >> batch.since >> batch.firstRefusal >> batch.notBefore >> reasonName >>
                batch.code;
            const auto state = stateNamed(stateName);
            const auto reason = reasonNamed(reasonName);
            if (state) batch.state = *state;
            if (reason) batch.reason = *reason;
            if (!row.whole() || !state || !reason || !ratesOf(upload.rates)) {
                why = engine::format("its batch %lld cannot be read", static_cast<long long>(batch.id));
                return false;
            }
            contents.batches.push_back(std::move(batch));
        }
        if (step != SQLITE_DONE) {
            why = error();
            return false;
        }
        if ((step = buffer.step()) == SQLITE_ROW) {
            OutboxBuffer kept;
            std::string rates;
            RowReader row(buffer);
            row >> kept.owner.user >> kept.owner.shop >> kept.course >> kept.title >> kept.phase >> kept.student >>
                kept.device >> rates >> kept.begin >> kept.seconds >> kept.bootBegin;
            const auto parsed = ratesOf(rates);
            if (!row.whole() || !parsed) {
                why = "its buffer cannot be read";
                return false;
            }
            kept.rates = *parsed;
            if (!kept.rates.empty()) contents.buffer = std::move(kept);
        } else if (step != SQLITE_DONE) {
            why = error();
            return false;
        }
        if ((step = state.step()) == SQLITE_ROW) {
            OutboxStamp stamp;
            int takenIn = 0;
            RowReader row(state);
            row >> stamp.elapsed >> stamp.boot >> stamp.bootId >> stamp.date >> takenIn;
            if (!row.whole()) {
                why = "its clock cannot be read";
                return false;
            }
            contents.stamp = std::move(stamp);
            contents.journalTakenIn = takenIn != 0;
        } else if (step != SQLITE_DONE) {
            why = error();
            return false;
        }
        return readEndedClass(contents, why);
    }

    bool write(const OutboxTransaction& transaction, std::string& why) {
        if (!execute("BEGIN IMMEDIATE")) {
            why = error();
            return false;
        }
        if (writeRows(transaction) && execute("COMMIT")) return true;
        why = error();
        // A failed commit may have ended the transaction itself.
        if (!sqlite3_get_autocommit(database)) execute("ROLLBACK");
        return false;
    }

private:
    bool readEndedClass(Outbox::Contents& contents, std::string& why) {
        Statement ended(database, selectEndedClass);
        if (!ended) return true;
        const int step = ended.step();
        if (step == SQLITE_ROW) {
            EndedClass kept;
            RowReader row(ended);
            row >> kept.course >> kept.mark;
            if (!row.whole()) {
                why = "its ended class cannot be read";
                return false;
            }
            contents.endedClass = kept;
        } else if (step != SQLITE_DONE) {
            why = error();
            return false;
        }
        return true;
    }

    bool writeRows(const OutboxTransaction& transaction) {
        const auto done = [](int step) { return step == SQLITE_DONE; };
        for (const auto& [id, batch] : transaction.batches) {
            if (!batch) {
                if (!done(erase->run(id))) return false;
                continue;
            }
            const HeartRateUpload& upload = batch->upload;
            if (!done(put->run(batch->id, nameOf(batch->state), batch->owner.user, batch->owner.shop, batch->title,
                               upload.student, upload.course, upload.device, upload.phase, upload.interval,
                               upload.rates, upload.begin, upload.end, batch->refusals, batch->since,
                               batch->firstRefusal, batch->notBefore, nameOf(batch->reason), batch->code))) {
                return false;
            }
        }
        if (transaction.buffer) {
            const std::optional<OutboxBuffer>& buffer = *transaction.buffer;
            const int step = buffer ? keep->run(buffer->owner.user, buffer->owner.shop, buffer->course, buffer->title,
                                                buffer->phase, buffer->student, buffer->device, buffer->upload().rates,
                                                buffer->begin, buffer->seconds, buffer->bootBegin)
                                    : forget->run();
            if (!done(step)) return false;
        }
        if (const auto& ended = transaction.endedClass; ended && !done(endClass->run(ended->course, ended->mark))) {
            return false;
        }
        const OutboxStamp& stamp = transaction.stamp;
        return done(stamped->run(stamp.elapsed, stamp.boot, stamp.bootId, stamp.date, int{transaction.journalTakenIn}));
    }

public:
    /// Prepared once the tables are there; false when one cannot be.
    bool prepare() {
        if (!execute(endedClassTable)) return false;
        for (auto [statement, sql] : {std::pair{&put, putBatch},
                                      {&erase, eraseBatch},
                                      {&keep, putBuffer},
                                      {&forget, eraseBuffer},
                                      {&stamped, putState},
                                      {&endClass, putEndedClass}}) {
            *statement = std::make_unique<Statement>(database, sql);
            if (!**statement) return false;
        }
        return true;
    }

private:
    std::unique_ptr<Statement> put, erase, keep, forget, stamped, endClass;
};

OutboxDatabase::OutboxDatabase(std::string path, Outbox::Contents& read) : path_(std::move(path)) {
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

void OutboxDatabase::hand(OutboxTransaction transaction) {
    {
        const std::lock_guard lock(mutex_);
        if (queued_) {
            queued_->merge(std::move(transaction));
        } else {
            queued_ = std::move(transaction);
        }
        ++handed_;
    }
    changed_.notify_all();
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
    if (!connect(&read, why)) engine::log("The outbox %s cannot be opened: %s", path_.c_str(), why.c_str());
    opened.set_value();

    using Clock = std::chrono::steady_clock;
    std::optional<OutboxTransaction> pending;
    bool failing = false;
    Clock::time_point retryAt{};
    std::unique_lock lock(mutex_);
    for (;;) {
        if (pending) {
            // After a failure the next try waits a second, unless the outbox closes.
            changed_.wait_until(lock, retryAt, [&] { return stopping_; });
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
        if (pending) {
            const std::uint64_t upTo = handed_;
            const std::uint64_t attempt = ++attempts_;
            lock.unlock();
            const bool written = (connection_ || connect(nullptr, why)) && write(*pending, why);
            if (written != !failing) {
                engine::log(written ? "The outbox %s takes writes again" : "The outbox %s takes no writes: %s",
                            path_.c_str(), why.c_str());
            }
            lock.lock();
            if (written) {
                written_ = upTo;
                pending.reset();
                if (std::exchange(failing, false)) notices_.emplace_back(std::in_place_type<OutboxWritesRecovered>);
            } else {
                lastFailedAttempt_ = attempt;
                retryAt = Clock::now() + std::chrono::seconds(1);
                if (!std::exchange(failing, true))
                    notices_.emplace_back(std::in_place_type<OutboxWritesFailing>, OutboxWritesFailing{why});
            }
            changed_.notify_all();
        }
        if (last) break;
    }
}

bool OutboxDatabase::write(const OutboxTransaction& transaction, std::string& why) {
    return connection_->write(transaction, why);
}

bool OutboxDatabase::connect(Outbox::Contents* read, std::string& why) {
    // Once more after a database is set aside, for the new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Outbox::Contents contents;
        const Opening opening = open(contents, read != nullptr, why);
        if (opening == Opening::unusable) {
            const std::string cause = why;
            if (!setAside(cause, why)) return false;
            continue;
        }
        if (read) *read = std::move(contents);
        return opening == Opening::open;
    }
    return false;
}

OutboxDatabase::Opening OutboxDatabase::open(Outbox::Contents& contents, bool atStart, std::string& why) {
    struct stat info {};
    const bool existed = lstat(path_.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        why = "it is no file";
        return Opening::unusable;
    }
    // Only its owner may read it, nor its WAL files, which take its mode.
    if (!existed) {
        const int made = ::open(path_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made >= 0) ::close(made);
    }
    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(path_.c_str(), &connection->database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        why = connection->error();
        return existed ? Opening::unusable : Opening::failed;
    }
    // Nothing else writes it, but a reader of another process may hold it for a moment.
    sqlite3_busy_timeout(connection->database, 100);

    if (existed) {
        const auto checked = connection->answer("PRAGMA quick_check");
        if (!checked || *checked != "ok") {
            why = checked ? "its check says " + *checked : connection->error();
            std::ranges::replace(why, '\n', ' ');
            return Opening::unusable;
        }
        const auto version = connection->answer("PRAGMA user_version");
        const auto tables = connection->answer("SELECT count(*) FROM sqlite_master");
        if (!version || !tables) {
            why = connection->error();
            return Opening::unusable;
        }
        // A file made before its tables were is as a new one.
        const bool empty = *version == "0" && *tables == "0";
        if (!empty && *version != std::to_string(schemaVersion)) {
            why = "its layout is version " + *version;
            return Opening::unusable;
        }
        if (!empty && !connection->read(contents, why)) return Opening::unusable;
        // The outbox holds in memory what it read at the start; a database that it could not read then holds what
        // it knows nothing of.
        if (!atStart && !readAtStart_ && (!contents.batches.empty() || contents.buffer)) {
            why = "it was not readable when the outbox started";
            return Opening::unusable;
        }
    }
    if (atStart) readAtStart_ = true;

    const auto journal = connection->answer("PRAGMA journal_mode=WAL");
    if (!journal || *journal != "wal" || !connection->execute("PRAGMA synchronous=FULL")) {
        why = "its journal cannot be set: " + connection->error();
        return Opening::failed;
    }
    if (connection->answer("SELECT count(*) FROM sqlite_master").value_or("") == "0") {
        bool made = connection->execute("BEGIN IMMEDIATE");
        for (const char* table : schema) made = made && connection->execute(table);
        made = made && connection->execute(engine::format("PRAGMA user_version=%d", schemaVersion).c_str()) &&
               connection->execute("COMMIT");
        if (!made) {
            why = "its tables cannot be made: " + connection->error();
            return Opening::failed;
        }
    }
    if (!connection->prepare()) {
        why = connection->error();
        return Opening::failed;
    }
    connection_ = std::move(connection);
    return Opening::open;
}

bool OutboxDatabase::setAside(const std::string& cause, std::string& why) {
    // Its journal holds its last transactions, and goes with it.
    const std::string aside = engine::files::keepAside(path_, {"-wal", "-shm"});
    if (aside.empty()) {
        why = engine::format("%s, and it cannot be kept aside: %s", cause.c_str(), std::strerror(errno));
        return false;
    }
    engine::files::syncFolderOf(path_);
    engine::log("The outbox %s cannot be read (%s): it is kept as %s, and a new one is made", path_.c_str(),
                cause.c_str(), aside.c_str());
    tell(OutboxSetAside{.aside = aside, .why = cause});
    return true;
}
