/*
 * Reads and writes the outbox's rows in SQLite. `makeTables` comes first, as `prepare` compiles
 * statements against those tables, and `takeOut` and `write` dereference what `prepare` made,
 * while `read` brings its own statements. `read` also loads `commits` and `chart`, from which each
 * later `write` goes on, so it belongs before the first write. Changes run inside one transaction
 * that is rolled back on failure, with the error's code taken before the rollback.
 */
#include "app/OutboxConnection.h"

#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/OutboxLayout.h"
#include "platform/engine/Format.h"

namespace {

// The order of the columns is a contract: `read` takes them by position, and `unreadableRow` is
// given the indexes 2, 3, 6, 4 and 10 for user, shop, course, title and rates. A column put in the
// middle shifts them all.
constexpr char selectBatches[] =
    "SELECT id, state, user, shop, title, student, course, device, phase, interval_ms, rates, begin_date, end_date,"
    " refusals, since, first_refusal, next_try, reason, code FROM batch ORDER BY id";
constexpr char putBatch[] =
    "INSERT OR REPLACE INTO batch (id, state, user, shop, title, student, course, device, phase, interval_ms, rates,"
    " begin_date, end_date, refusals, since, first_refusal, next_try, reason, code)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char eraseBatch[] = "DELETE FROM batch WHERE id = ?";
constexpr char eraseBatches[] = "DELETE FROM batch";
// Ordered differently from a batch: here user, shop, course, title and rates are columns 0, 1, 2,
// 3 and 7, which `read` hands to `unreadableRow`.
constexpr char selectBuffer[] =
    "SELECT user, shop, course, title, phase, student, device, rates, begin_date, seconds, boot_begin FROM buffer";
// The fixed id 1 makes each write replace the row before it, so `readOneRow` finds at most the
// latest. The ended class, the state and the progress are kept the same way.
constexpr char putBuffer[] =
    "INSERT OR REPLACE INTO buffer (id, user, shop, course, title, phase, student, device, rates, begin_date, seconds,"
    " boot_begin) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char eraseBuffer[] = "DELETE FROM buffer";
constexpr char selectEndedClass[] = "SELECT course, mark FROM ended_class";
constexpr char putEndedClass[] = "INSERT OR REPLACE INTO ended_class (id, course, mark) VALUES (1, ?, ?)";
constexpr char selectState[] = "SELECT elapsed, boot, boot_id, date, journal_taken_in FROM outbox";
constexpr char putState[] =
    "INSERT OR REPLACE INTO outbox (id, elapsed, boot, boot_id, date, journal_taken_in) VALUES (1, ?, ?, ?, ?, ?)";
constexpr char selectProgress[] = "SELECT commits, chart FROM progress";
constexpr char putProgress[] = "INSERT OR REPLACE INTO progress (id, commits, chart) VALUES (1, ?, ?)";

// These words are stored in the rows. Changing one makes the batches already stored under the old
// word unreadable.
const char* nameOf(OutboxState state) {
    switch (state) {
        case OutboxState::waiting: return "waiting";
        case OutboxState::ready: return "ready";
        case OutboxState::givenUp: return "given up";
    }
    return "";
}

// Compares with `nameOf`, so writing and reading share one spelling. A new state must join this
// list too, or its rows are read as unreadable.
std::optional<OutboxState> stateNamed(std::string_view name) {
    for (OutboxState state : {OutboxState::waiting, OutboxState::ready, OutboxState::givenUp}) {
        if (name == nameOf(state)) return state;
    }
    return {};
}

/// The rates of a batch: at least one, each as the list's joiner writes it.
bool readable(const std::string& rates) {
    return !rates.empty() && numberList::read(rates).has_value();
}

/// An id that the outbox gives, counted from 1, and a count of refusals: far enough from the largest number for the
/// batches and the refusals after them.
bool givenId(std::int64_t id) {
    return id >= 1 && id <= std::numeric_limits<std::int64_t>::max() / 2;
}
// Unlike an id, a count may be 0. With an int of 32 bits the largest that passes is 1073741823.
bool countable(int refusals) {
    return refusals >= 0 && refusals <= std::numeric_limits<int>::max() / 2;
}

/// Reads the fields of a row in order, and says whether every one held what it is read as.
class RowReader {
public:
    // Only a reference is kept, so the statement must outlive the reader and stay on the same row
    // while fields are read.
    explicit RowReader(const OutboxStatement& statement) : statement_(statement) {}

    template <class Value>
    RowReader& operator>>(Value& value) {
        const int column = next_++;
        // The type of the target chooses the read, at compile time. Anything but these three types
        // is read as text, so changing a field's type also changes what its column must hold.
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
            // One failure marks the row for good, but reading goes on: the field keeps its earlier
            // value and the following fields still get their own columns.
            whole_ = false;
        }
    }

    const OutboxStatement& statement_;
    int next_ = 0;
    bool whole_ = true;
};

/// A row that could not be read, as far as it can be, for the coach's line.
BatchGivenUp unreadableRow(const OutboxStatement& row, int user, int shop, int course, int title, int rates) {
    // Takes the column numbers as arguments because the batch and buffer queries order them
    // differently. A column that fails falls back to 0 or to empty text, so one damaged field does
    // not hide the rest.
    return {.course = row.whole(course).value_or(0),
            .title = row.text(title).value_or(""),
            .rates = numberList::count(row.text(rates).value_or("")),
            .reason = GiveUpReason::unreadable,
            .owner = {.user = row.whole(user).value_or(0), .shop = row.whole(shop).value_or(0)}};
}

/// Hands the one row that the statement selects to `take`, where there is one; false where SQLite could not step.
template <class Take>
bool readOneRow(sqlite3* database, const char* sql, Take take) {
    OutboxStatement statement(database, sql);
    const int step = statement.step();
    if (step == SQLITE_ROW) take(statement);
    // An empty table counts as success, with `take` not called. What `take` makes of the row does
    // not change the result either: only a failed step does.
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

}  // namespace

OutboxConnection::~OutboxConnection() {
    // Each statement first: a connection with statements left only becomes a zombie.
    for (auto* statement : {&put, &erase, &eraseAll, &keep, &forget, &stamped, &endClass, &progressed}) {
        // Left to themselves, the members would be destroyed after this body, and so after the
        // close below.
        statement->reset();
    }
    if (sqlite3_close(database) != SQLITE_OK) engine::log("The outbox's connection does not close");
}

std::optional<std::string> OutboxConnection::answer(const char* sql) {
    OutboxStatement statement(database, sql);
    if (statement.step() != SQLITE_ROW) return {};
    // Text is tried before the integer, which is turned into digits. An empty result may mean no
    // row, a failed step or a value that is neither.
    if (const auto text = statement.text(0)) return text;
    if (const auto number = statement.integer(0)) return std::to_string(*number);
    return {};
}

std::optional<std::int64_t> OutboxConnection::number(const char* sql) {
    OutboxStatement statement(database, sql);
    if (statement.step() != SQLITE_ROW) return {};
    return statement.integer(0);
}

bool OutboxConnection::makeTables(int& failed) {
    // Prepared once and run for each table with its name bound. SQLite compares table names
    // without regard to case, hence NOCASE.
    OutboxStatement exists(database,
                           "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
    bool made = execute("BEGIN IMMEDIATE");
    for (const OutboxTable& table : outboxTables) {
        // `count(*)` gives a row even when nothing matches, so any other step is an error. Once
        // `made` is false, the remaining tables and the commit are skipped.
        made = made && exists.run(table.name) == SQLITE_ROW &&
               (exists.integer(0).value_or(0) > 0 || execute(table.statement));
    }
    made = made && execute(engine::format("PRAGMA user_version=%d", outboxVersion).c_str()) && execute("COMMIT");
    if (!made) {
        // Read before the rollback, which is a call on the same connection and would replace the
        // error code.
        failed = code();
        rollBack();
    }
    return made;
}

bool OutboxConnection::read(Outbox::Contents& contents, std::vector<BatchGivenUp>& lost,
                            std::vector<std::int64_t>& unreadable, bool& bufferUnreadable) {
    OutboxStatement batches(database, selectBatches);
    int step = SQLITE_ROW;
    // `step` outlives the loop because its last value tells the end of the rows from a failure, in
    // which case `contents` may already hold some batches.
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
        // All the checks must pass together. A row with sound columns but an unknown state word,
        // empty rates or id 0 is given up just like one with a damaged column.
        if (row.whole() && state && reason && readable(upload.rates) && givenId(batch.id) &&
            countable(batch.refusals)) {
            contents.batches.push_back(std::move(batch));
            continue;
        }
        engine::log("The outbox's batch %lld cannot be read: it is given up alone", static_cast<long long>(batch.id));
        unreadable.push_back(batch.id);
        lost.push_back(unreadableRow(batches, 2, 3, 6, 4, 10));
    }
    if (step != SQLITE_DONE) return false;

    const auto takeBuffer = [&](const OutboxStatement& buffer) {
        OutboxBuffer kept;
        std::string rates;
        RowReader row(buffer);
        row >> kept.owner.user >> kept.owner.shop >> kept.course >> kept.title >> kept.phase >> kept.student >>
            kept.device >> rates >> kept.begin >> kept.seconds >> kept.bootBegin;
        auto parsed = numberList::read(rates);
        if (row.whole() && parsed && kept.seconds >= 0) {
            kept.rates = std::move(*parsed);
            // Rates that parse to an empty list leave `contents.buffer` as it was, without a loss
            // being told.
            if (!kept.rates.empty()) contents.buffer = std::move(kept);
        } else {
            engine::log("The outbox's buffer cannot be read: its rates are given up alone");
            bufferUnreadable = true;
            lost.push_back(unreadableRow(buffer, 0, 1, 2, 3, 7));
        }
    };
    const auto takeStamp = [&](const OutboxStatement& state) {
        OutboxStamp stamp;
        int takenIn = 0;
        RowReader row(state);
        // The flag is stored as an integer and read as an int, since `RowReader` would read a bool
        // as text.
        row >> stamp.elapsed >> stamp.boot >> stamp.bootId >> stamp.date >> takenIn;
        if (row.whole()) {
            contents.stamp = std::move(stamp);
            contents.journalTakenIn = takenIn != 0;
        } else {
            engine::log("The outbox's clock cannot be read: its time begins again");
        }
    };
    const auto takeEndedClass = [&](const OutboxStatement& ended) {
        EndedClass kept;
        RowReader row(ended);
        row >> kept.course >> kept.mark;
        if (row.whole()) {
            contents.endedClass = kept;
        } else {
            engine::log("The outbox's ended class cannot be read");
        }
    };
    const auto takeProgress = [&](const OutboxStatement& progress) {
        RowReader row(progress);
        // These go straight into the members, since `writeRows` continues from them. If the row
        // fails, the chart's text is cleared so that it is not written back by a later transaction
        // that brings no chart.
        row >> commits >> chart;
        auto rates = numberList::read(chart);
        if (row.whole() && rates) {
            contents.chart = std::move(*rates);
        } else {
            engine::log("The outbox's chart cannot be read");
            chart.clear();
        }
    };
    return readOneRow(database, selectBuffer, takeBuffer) && readOneRow(database, selectState, takeStamp) &&
           readOneRow(database, selectEndedClass, takeEndedClass) && readOneRow(database, selectProgress, takeProgress);
}

bool OutboxConnection::takeOut(const std::vector<std::int64_t>& batches, bool bufferToo, int& failed) {
    // With nothing to take out, no transaction is opened and `failed` is left alone.
    if (batches.empty() && !bufferToo) return true;
    bool done = execute("BEGIN IMMEDIATE");
    // Deleting an id that has no row also ends in SQLITE_DONE, so a missing batch is no failure.
    // After a first failure the other ids are skipped.
    for (std::int64_t id : batches) done = done && erase->run(id) == SQLITE_DONE;
    if (bufferToo) done = done && forget->run() == SQLITE_DONE;
    if (done && execute("COMMIT")) return true;
    failed = code();
    rollBack();
    return false;
}

bool OutboxConnection::write(const OutboxTransaction& transaction, std::string& why, int& failed) {
    // A synced commit, where a power cut must not lose what went before; the others survive any kill of the
    // process as they are.
    if (transaction.durable && !execute("PRAGMA synchronous=FULL")) {
        why = error();
        failed = code();
        return false;
    }
    const bool written = execute("BEGIN IMMEDIATE") && writeRows(transaction) && execute("COMMIT");
    if (!written) {
        // The message and code are taken first, as the rollback would overwrite them.
        why = error();
        failed = code();
        rollBack();
    }
    // Runs after a failed write too, once the rollback has ended the transaction, so that later
    // writes are not left synced. A failure here is only logged, as it does not alter what was
    // committed.
    if (transaction.durable && !execute("PRAGMA synchronous=NORMAL")) {
        engine::log("The outbox's writes stay synced: %s", error().c_str());
    }
    if (!written) return false;
    // Moves only after the commit, to match the row. With `commits` at 41, `writeRows` stores 42
    // and this makes the member 42; after a failure it stays 41 and the next attempt stores 42
    // again.
    ++commits;
    if (transaction.chart) chart = numberList::joined(*transaction.chart);
    if (transaction.checkpoint) {
        // Must follow the commit, as a checkpoint cannot run inside the connection's own write
        // transaction. The first column of its row is 0 when it was not blocked, so an unreadable
        // answer counts as blocked. The write is still reported as done.
        OutboxStatement checkpoint(database, "PRAGMA wal_checkpoint(TRUNCATE)");
        if (checkpoint.step() != SQLITE_ROW || checkpoint.integer(0).value_or(1) != 0) {
            engine::log("The outbox's WAL is not emptied: %s", error().c_str());
        }
    }
    return true;
}

void OutboxConnection::rollBack() {
    // A failed commit may have ended the transaction itself.
    if (!sqlite3_get_autocommit(database) && !execute("ROLLBACK")) {
        engine::log("The outbox's transaction does not roll back: %s", error().c_str());
    }
}

bool OutboxConnection::writeRows(const OutboxTransaction& transaction) {
    const auto done = [](int step) { return step == SQLITE_DONE; };
    // A whole transaction replaces what is stored, so the old batches and buffer must go before
    // the new rows are put in.
    if (transaction.whole && (!done(eraseAll->run()) || !done(forget->run()))) return false;
    for (const auto& [id, batch] : transaction.batches) {
        // An entry without a batch means that its id is to be deleted.
        if (!batch) {
            if (!done(erase->run(id))) return false;
            continue;
        }
        const HeartRateUpload& upload = batch->upload;
        // The arguments follow the column order of `putBatch`. State and reason are stored as
        // words, which `read` turns back through `stateNamed` and `reasonNamed`.
        if (!done(put->run(batch->id, nameOf(batch->state), batch->owner.user, batch->owner.shop, batch->title,
                           upload.student, upload.course, upload.device, upload.phase, upload.interval, upload.rates,
                           upload.begin, upload.end, batch->refusals, batch->since, batch->firstRefusal,
                           batch->notBefore, namesOf(batch->reason).stored, batch->code))) {
            return false;
        }
    }
    // There are three cases: no outer value leaves the stored buffer alone, an outer value holding
    // nothing deletes it, and a buffer inside replaces it.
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
    // The journal flag shares the stamp's row, so it is stored only when a stamp comes along.
    if (const auto& stamp = transaction.stamp;
        stamp &&
        !done(stamped->run(stamp->elapsed, stamp->boot, stamp->bootId, stamp->date, int{transaction.journalTakenIn}))) {
        return false;
    }
    // The statement replaces the whole row, so without a new chart the last text has to be written
    // again or it would be lost.
    const std::string& charted = transaction.chart ? numberList::joined(*transaction.chart) : chart;
    return done(progressed->run(commits + 1, charted));
}

bool OutboxConnection::prepare() {
    for (auto [statement, sql] : {std::pair{&put, putBatch},
                                  {&erase, eraseBatch},
                                  {&eraseAll, eraseBatches},
                                  {&keep, putBuffer},
                                  {&forget, eraseBuffer},
                                  {&stamped, putState},
                                  {&endClass, putEndedClass},
                                  {&progressed, putProgress}}) {
        *statement = std::make_unique<OutboxStatement>(database, sql);
        // Stops at the first statement that does not compile, leaving those after it unset, so
        // `write` and `takeOut` may be used only after true.
        if (!**statement) return false;
    }
    return true;
}
