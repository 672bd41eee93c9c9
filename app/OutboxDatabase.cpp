#include "app/OutboxDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

namespace {

/// The layout that this code writes. The first lacked the tables of ended classes and of progress, which are made
/// where they are missing; a database of any other is read by no one here.
constexpr int schemaVersion = 2;
constexpr int firstVersion = 1;

struct Table {
    const char* name;
    /// The version of the layout that brought it.
    int since;
    const char* statement;
};

/// STRICT, so that a row holds only the types that it is read as.
constexpr Table schema[] = {
    {"batch", firstVersion,
     "CREATE TABLE batch ("
     " id INTEGER PRIMARY KEY,"
     " state TEXT NOT NULL CHECK (state IN ('waiting', 'ready', 'given up')),"
     " user INTEGER NOT NULL, shop INTEGER NOT NULL, title TEXT NOT NULL,"
     " student INTEGER NOT NULL, course INTEGER NOT NULL, device TEXT NOT NULL, phase INTEGER NOT NULL,"
     " interval_ms INTEGER NOT NULL, rates TEXT NOT NULL, begin_date INTEGER NOT NULL, end_date INTEGER NOT NULL,"
     " refusals INTEGER NOT NULL, since REAL NOT NULL, first_refusal REAL NOT NULL, next_try REAL NOT NULL,"
     " reason TEXT NOT NULL, code INTEGER NOT NULL) STRICT"},
    {"buffer", firstVersion,
     "CREATE TABLE buffer ("
     " id INTEGER PRIMARY KEY CHECK (id = 1),"
     " user INTEGER NOT NULL, shop INTEGER NOT NULL, course INTEGER NOT NULL, title TEXT NOT NULL,"
     " phase INTEGER NOT NULL, student INTEGER NOT NULL, device TEXT NOT NULL, rates TEXT NOT NULL,"
     " begin_date INTEGER NOT NULL, seconds INTEGER NOT NULL, boot_begin REAL NOT NULL) STRICT"},
    // Where its time stood at the last change of a batch, and whether the key/value store's lines are in.
    {"outbox", firstVersion,
     "CREATE TABLE outbox ("
     " id INTEGER PRIMARY KEY CHECK (id = 1),"
     " elapsed REAL NOT NULL, boot REAL NOT NULL, boot_id TEXT NOT NULL, date INTEGER NOT NULL,"
     " journal_taken_in INTEGER NOT NULL) STRICT"},
    {"ended_class", schemaVersion,
     "CREATE TABLE ended_class ("
     " id INTEGER PRIMARY KEY CHECK (id = 1), course INTEGER NOT NULL, mark INTEGER NOT NULL) STRICT"},
    // The commits so far, which a lost WAL lowers, and the latest rates of the class's chart.
    {"progress", schemaVersion,
     "CREATE TABLE progress ("
     " id INTEGER PRIMARY KEY CHECK (id = 1), commits INTEGER NOT NULL, chart TEXT NOT NULL) STRICT"},
};

/// Small pages: a commit a rate writes two of them.
constexpr int pageSize = 1024;
/// The WAL is emptied into the database at about a megabyte, and kept at no more than that.
constexpr int checkpointPages = 1000;
constexpr int walLimit = checkpointPages * pageSize;

constexpr char selectBatches[] =
    "SELECT id, state, user, shop, title, student, course, device, phase, interval_ms, rates, begin_date, end_date,"
    " refusals, since, first_refusal, next_try, reason, code FROM batch ORDER BY id";
constexpr char putBatch[] =
    "INSERT OR REPLACE INTO batch (id, state, user, shop, title, student, course, device, phase, interval_ms, rates,"
    " begin_date, end_date, refusals, since, first_refusal, next_try, reason, code)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char eraseBatch[] = "DELETE FROM batch WHERE id = ?";
constexpr char eraseBatches[] = "DELETE FROM batch";
constexpr char selectBuffer[] =
    "SELECT user, shop, course, title, phase, student, device, rates, begin_date, seconds, boot_begin FROM buffer";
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

const char* nameOf(OutboxState state) {
    switch (state) {
        case OutboxState::waiting: return "waiting";
        case OutboxState::ready: return "ready";
        case OutboxState::givenUp: return "given up";
    }
    return "";
}

std::optional<OutboxState> stateNamed(std::string_view name) {
    for (OutboxState state : {OutboxState::waiting, OutboxState::ready, OutboxState::givenUp}) {
        if (name == nameOf(state)) return state;
    }
    return {};
}

/// What SQLite calls damage; every other failure is that moment's.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// The rates of a batch: at least one, each as the list's joiner writes it.
bool readable(const std::string& rates) {
    return !rates.empty() && numberList::read(rates).has_value();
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

    /// Binds the values in order and steps once: SQLITE_DONE or SQLITE_ROW, or the error of the bind or the step.
    template <class... Values>
    int run(const Values&... values) {
        if (!statement_) return SQLITE_MISUSE;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        int index = 0;
        int bound = SQLITE_OK;
        ((bound = bound == SQLITE_OK ? bind(++index, values) : bound), ...);
        return bound == SQLITE_OK ? sqlite3_step(statement_) : bound;
    }
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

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
    int bind(int index, std::int64_t value) { return sqlite3_bind_int64(statement_, index, value); }
    int bind(int index, int value) { return sqlite3_bind_int64(statement_, index, value); }
    int bind(int index, double value) { return sqlite3_bind_double(statement_, index, value); }
    int bind(int index, const std::string& value) {
        return sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    int bind(int index, const char* value) { return sqlite3_bind_text(statement_, index, value, -1, SQLITE_STATIC); }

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

/// A row that could not be read, as far as it can be, for the coach's line.
BatchGivenUp unreadableRow(const Statement& row, int user, int shop, int course, int title, int rates) {
    return {.course = row.whole(course).value_or(0),
            .title = row.text(title).value_or(""),
            .rates = numberList::count(row.text(rates).value_or("")),
            .reason = GiveUpReason::unreadable,
            .owner = {.user = row.whole(user).value_or(0), .shop = row.whole(shop).value_or(0)}};
}

/// The words, names, numbers, strings and signs of a statement or an expression, without its comments and spacing:
/// words and names in lower case and without quotes, strings as they are.
std::vector<std::string> tokensOf(std::string_view text) {
    const auto lower = [](std::string_view word) {
        std::string lowered(word);
        for (char& c : lowered) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return lowered;
    };
    const auto inWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80) != 0;
    };
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (text.substr(at, 2) == "--") {
            at = std::min(text.find('\n', at), text.size());
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A quote within is doubled; a bracket ends at the first closing one.
            const char closing = c == '[' ? ']' : c;
            std::size_t end = at + 1;
            for (; end < text.size(); ++end) {
                if (text[end] != closing) continue;
                if (closing == ']' || end + 1 == text.size() || text[end + 1] != closing) break;
                ++end;
            }
            const std::size_t past = std::min(end + 1, text.size());
            tokens.push_back(c == '\'' ? std::string(text.substr(at, past - at))
                                       : lower(text.substr(at + 1, end - at - 1)));
            at = past;
        } else if (inWord(c)) {
            std::size_t end = at;
            while (end < text.size() && inWord(text[end])) ++end;
            tokens.push_back(lower(text.substr(at, end - at)));
            at = end;
        } else {
            tokens.emplace_back(1, c);
            ++at;
        }
    }
    return tokens;
}

std::string joined(const std::vector<std::string>& tokens, std::size_t from = 0, std::size_t to = std::string::npos) {
    std::string text;
    for (std::size_t at = from; at < std::min(to, tokens.size()); ++at) text += (at > from ? " " : "") + tokens[at];
    return text;
}

/// The checks of a table, which SQLite keeps in the statement that made it alone: each as its tokens.
std::vector<std::string> checksOf(std::string_view statement) {
    const std::vector<std::string> tokens = tokensOf(statement);
    std::vector<std::string> checks;
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
        if (tokens[at] != "check" || tokens[at + 1] != "(") continue;
        std::size_t end = at + 1;
        for (int depth = 0; end < tokens.size(); ++end) {
            depth += tokens[end] == "(" ? 1 : tokens[end] == ")" ? -1 : 0;
            if (depth == 0) break;
        }
        checks.push_back("check " + joined(tokens, at + 1, end + 1));
    }
    return checks;
}

/// What SQLite reports of a table, a line each: its kind and STRICT; each column with its type, default and
/// constraints; the indexes that constrain it (those of its keys and unique ones, not an index that only speeds it
/// up); its foreign keys; its checks; and whether a trigger acts on it. Sorted, so that two tables compare as their
/// lists; empty when the file has no such table, none when it cannot be read for the moment. Reads alone.
std::optional<std::vector<std::string>> reportOf(sqlite3* database, const char* table) {
    std::vector<std::string> lines;
    Statement kind(database, "SELECT type, wr, strict FROM pragma_table_list(?) WHERE schema = 'main'");
    int step = kind.run(table);
    if (step == SQLITE_DONE) return lines;
    if (step != SQLITE_ROW) return {};
    lines.push_back(engine::format("%s, without rowid %lld, strict %lld", kind.text(0).value_or("").c_str(),
                                   static_cast<long long>(kind.integer(1).value_or(-1)),
                                   static_cast<long long>(kind.integer(2).value_or(-1))));

    Statement columns(database,
                      "SELECT lower(name), upper(type), \"notnull\", dflt_value, pk, hidden"
                      " FROM pragma_table_xinfo(?, 'main')");
    for (step = columns.run(table); step == SQLITE_ROW; step = columns.step()) {
        const auto given = columns.text(3);
        lines.push_back(engine::format(
            "column %s %s, not null %lld, default %s, key %lld, hidden %lld", columns.text(0).value_or("").c_str(),
            columns.text(1).value_or("").c_str(), static_cast<long long>(columns.integer(2).value_or(-1)),
            given ? joined(tokensOf(*given)).c_str() : "none", static_cast<long long>(columns.integer(4).value_or(-1)),
            static_cast<long long>(columns.integer(5).value_or(-1))));
    }
    if (step != SQLITE_DONE) return {};

    Statement indexes(database,
                      "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?, 'main')"
                      " WHERE \"unique\" OR origin <> 'c'");
    Statement keys(database,
                   "SELECT ifnull(lower(name), 'an expression'), desc, lower(coll) FROM pragma_index_xinfo(?, 'main')"
                   " WHERE key ORDER BY seqno");
    for (step = indexes.run(table); step == SQLITE_ROW; step = indexes.step()) {
        std::string line =
            engine::format("index of %s, unique %lld, partial %lld, on", indexes.text(2).value_or("").c_str(),
                           static_cast<long long>(indexes.integer(1).value_or(-1)),
                           static_cast<long long>(indexes.integer(3).value_or(-1)));
        int key = SQLITE_ROW;
        for (key = keys.run(indexes.text(0).value_or("")); key == SQLITE_ROW; key = keys.step()) {
            line += engine::format(" %s %s %s", keys.text(0).value_or("").c_str(),
                                   keys.integer(1).value_or(0) ? "desc" : "asc", keys.text(2).value_or("").c_str());
        }
        if (key != SQLITE_DONE) return {};
        lines.push_back(std::move(line));
    }
    if (step != SQLITE_DONE) return {};

    Statement foreign(database,
                      "SELECT \"table\", \"from\", ifnull(\"to\", ''), on_update, on_delete, \"match\""
                      " FROM pragma_foreign_key_list(?, 'main')");
    for (step = foreign.run(table); step == SQLITE_ROW; step = foreign.step()) {
        std::string line = "foreign key";
        for (int column = 0; column < 6; ++column) line += " " + foreign.text(column).value_or("");
        lines.push_back(std::move(line));
    }
    if (step != SQLITE_DONE) return {};

    Statement made(database,
                   "SELECT sql, (SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?1"
                   " COLLATE NOCASE) FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    if ((step = made.run(table)) == SQLITE_ROW) {
        std::ranges::move(checksOf(made.text(0).value_or("")), std::back_inserter(lines));
        if (made.integer(1).value_or(0) > 0) lines.emplace_back("a trigger acts on it");
    } else if (step != SQLITE_DONE) {
        return {};
    }
    std::ranges::sort(lines);
    return lines;
}

using Reports = std::map<std::string, std::vector<std::string>>;

/// What SQLite reports of each table that this code makes, in a database of its own: what a database must have to be
/// read here.
const std::optional<Reports>& ourTables() {
    static const std::optional<Reports> tables = []() -> std::optional<Reports> {
        sqlite3* reference = nullptr;
        Reports made;
        bool whole = sqlite3_open(":memory:", &reference) == SQLITE_OK;
        for (const Table& table : schema) {
            whole = whole && sqlite3_exec(reference, table.statement, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        for (const Table& table : schema) {
            if (!whole) break;
            auto report = reportOf(reference, table.name);
            whole = report && !report->empty();
            if (whole) made[table.name] = std::move(*report);
        }
        sqlite3_close(reference);
        if (!whole) return {};
        return made;
    }();
    return tables;
}

/// What the layout of a database is to this code.
struct Judgement {
    enum Kind {
        /// This version's.
        ours,
        /// An earlier one's, or one without its number, whose tables are this code's as far as it has them: the
        /// tables that it lacks are to be made.
        earlier,
        /// A later version's, which this code cannot read.
        later,
        /// Not this code's.
        foreign,
    } kind = ours;
    std::string why;
};

/// Judges the layout of a database whose version is `version` by what SQLite reports of it, reading alone. An index
/// that only speeds up a table, as another program may make, is no part of it, nor a table of another name. None when
/// it cannot be read for the moment.
std::optional<Judgement> judge(sqlite3* database, std::int64_t version) {
    if (version > schemaVersion) {
        return Judgement{Judgement::later,
                         engine::format("its layout is version %lld", static_cast<long long>(version))};
    }
    if (version < 0) {
        return Judgement{Judgement::foreign,
                         engine::format("its layout is version %lld", static_cast<long long>(version))};
    }
    if (!ourTables()) return {};
    std::map<std::string, bool> present;
    for (const Table& table : schema) {
        const auto report = reportOf(database, table.name);
        if (!report) return {};
        present[table.name] = !report->empty();
        if (report->empty()) continue;
        const std::vector<std::string>& ours = ourTables()->at(table.name);
        if (*report == ours) continue;
        std::vector<std::string> differences;
        std::ranges::set_symmetric_difference(*report, ours, std::back_inserter(differences));
        return Judgement{Judgement::foreign, engine::format("its table %s is not the outbox's: %s", table.name,
                                                            differences.empty() ? "" : differences[0].c_str())};
    }
    // One without its number is of the version whose tables it has.
    const bool whole = std::ranges::all_of(schema, [&](const Table& table) { return present[table.name]; });
    const std::int64_t as = version != 0 ? version : whole ? schemaVersion : firstVersion;
    for (const Table& table : schema) {
        if (table.since <= as && !present[table.name]) {
            return Judgement{Judgement::foreign, engine::format("its table %s is missing", table.name)};
        }
    }
    return Judgement{version == schemaVersion ? Judgement::ours : Judgement::earlier, ""};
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

/// The connection and its statements; only the writer thread touches it.
struct OutboxDatabase::Connection {
    sqlite3* database = nullptr;
    /// The commits that the database holds, and its chart as it was last written.
    std::int64_t commits = 0;
    std::string chart;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Each statement first: a connection with statements left only becomes a zombie.
        for (auto* statement : {&put, &erase, &eraseAll, &keep, &forget, &stamped, &endClass, &progressed}) {
            statement->reset();
        }
        if (sqlite3_close(database) != SQLITE_OK) engine::log("The outbox's connection does not close");
    }

    std::string error() const { return database ? sqlite3_errmsg(database) : "out of memory"; }
    int code() const { return database ? sqlite3_extended_errcode(database) : SQLITE_NOMEM; }
    bool execute(const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    /// The text of the first column of the first row.
    std::optional<std::string> answer(const char* sql) {
        Statement statement(database, sql);
        if (statement.step() != SQLITE_ROW) return {};
        if (const auto text = statement.text(0)) return text;
        if (const auto number = statement.integer(0)) return std::to_string(*number);
        return {};
    }
    std::optional<std::int64_t> number(const char* sql) {
        Statement statement(database, sql);
        if (statement.step() != SQLITE_ROW) return {};
        return statement.integer(0);
    }
    /// Makes the tables of the layout that it lacks, which are all of them in a new file. False with the error's code.
    bool makeTables(int& failed) {
        Statement exists(database,
                         "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
        bool made = execute("BEGIN IMMEDIATE");
        for (const Table& table : schema) {
            made = made && exists.run(table.name) == SQLITE_ROW &&
                   (exists.integer(0).value_or(0) > 0 || execute(table.statement));
        }
        made = made && execute(engine::format("PRAGMA user_version=%d", schemaVersion).c_str()) && execute("COMMIT");
        if (!made) {
            failed = code();
            rollBack();
        }
        return made;
    }

    /// Reads the rows. A row that cannot be read is left out: a batch or the buffer is told in `lost` and taken out
    /// with `takeOut`, the others are written again at the next change. False only for a failure of the moment.
    bool read(Outbox::Contents& contents, std::vector<BatchGivenUp>& lost, std::vector<std::int64_t>& unreadable,
              bool& bufferUnreadable) {
        Statement batches(database, selectBatches);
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
            if (row.whole() && state && reason && readable(upload.rates)) {
                contents.batches.push_back(std::move(batch));
                continue;
            }
            engine::log("The outbox's batch %lld cannot be read: it is given up alone",
                        static_cast<long long>(batch.id));
            unreadable.push_back(batch.id);
            lost.push_back(unreadableRow(batches, 2, 3, 6, 4, 10));
        }
        if (step != SQLITE_DONE) return false;

        Statement buffer(database, selectBuffer);
        if ((step = buffer.step()) == SQLITE_ROW) {
            OutboxBuffer kept;
            std::string rates;
            RowReader row(buffer);
            row >> kept.owner.user >> kept.owner.shop >> kept.course >> kept.title >> kept.phase >> kept.student >>
                kept.device >> rates >> kept.begin >> kept.seconds >> kept.bootBegin;
            auto parsed = numberList::read(rates);
            if (row.whole() && parsed) {
                kept.rates = std::move(*parsed);
                if (!kept.rates.empty()) contents.buffer = std::move(kept);
            } else {
                engine::log("The outbox's buffer cannot be read: its rates are given up alone");
                bufferUnreadable = true;
                lost.push_back(unreadableRow(buffer, 0, 1, 2, 3, 7));
            }
        } else if (step != SQLITE_DONE) {
            return false;
        }

        Statement state(database, selectState);
        if ((step = state.step()) == SQLITE_ROW) {
            OutboxStamp stamp;
            int takenIn = 0;
            RowReader row(state);
            row >> stamp.elapsed >> stamp.boot >> stamp.bootId >> stamp.date >> takenIn;
            if (row.whole()) {
                contents.stamp = std::move(stamp);
                contents.journalTakenIn = takenIn != 0;
            } else {
                engine::log("The outbox's clock cannot be read: its time begins again");
            }
        } else if (step != SQLITE_DONE) {
            return false;
        }

        Statement ended(database, selectEndedClass);
        if ((step = ended.step()) == SQLITE_ROW) {
            EndedClass kept;
            RowReader row(ended);
            row >> kept.course >> kept.mark;
            if (row.whole()) {
                contents.endedClass = kept;
            } else {
                engine::log("The outbox's ended class cannot be read");
            }
        } else if (step != SQLITE_DONE) {
            return false;
        }

        Statement progress(database, selectProgress);
        if ((step = progress.step()) == SQLITE_ROW) {
            RowReader row(progress);
            row >> commits >> chart;
            auto rates = numberList::read(chart);
            if (row.whole() && rates) {
                contents.chart = std::move(*rates);
            } else {
                engine::log("The outbox's chart cannot be read");
                chart.clear();
            }
        } else if (step != SQLITE_DONE) {
            return false;
        }
        return true;
    }

    /// Takes out what `read` could not read, in one transaction. False with the error's code.
    bool takeOut(const std::vector<std::int64_t>& batches, bool bufferToo, int& failed) {
        if (batches.empty() && !bufferToo) return true;
        bool done = execute("BEGIN IMMEDIATE");
        for (std::int64_t id : batches) done = done && erase->run(id) == SQLITE_DONE;
        if (bufferToo) done = done && forget->run() == SQLITE_DONE;
        if (done && execute("COMMIT")) return true;
        failed = code();
        rollBack();
        return false;
    }

    /// False with what went wrong, and its code.
    bool write(const OutboxTransaction& transaction, std::string& why, int& failed) {
        // A synced commit, where a power cut must not lose what went before; the others survive any kill of the
        // process as they are.
        if (transaction.durable && !execute("PRAGMA synchronous=FULL")) {
            why = error();
            failed = code();
            return false;
        }
        const bool written = execute("BEGIN IMMEDIATE") && writeRows(transaction) && execute("COMMIT");
        if (!written) {
            why = error();
            failed = code();
            rollBack();
        }
        if (transaction.durable && !execute("PRAGMA synchronous=NORMAL")) {
            engine::log("The outbox's writes stay synced: %s", error().c_str());
        }
        if (!written) return false;
        ++commits;
        if (transaction.chart) chart = numberList::joined(*transaction.chart);
        if (transaction.checkpoint) {
            Statement checkpoint(database, "PRAGMA wal_checkpoint(TRUNCATE)");
            if (checkpoint.step() != SQLITE_ROW || checkpoint.integer(0).value_or(1) != 0) {
                engine::log("The outbox's WAL is not emptied: %s", error().c_str());
            }
        }
        return true;
    }

    void rollBack() {
        // A failed commit may have ended the transaction itself.
        if (!sqlite3_get_autocommit(database) && !execute("ROLLBACK")) {
            engine::log("The outbox's transaction does not roll back: %s", error().c_str());
        }
    }

private:
    bool writeRows(const OutboxTransaction& transaction) {
        const auto done = [](int step) { return step == SQLITE_DONE; };
        if (transaction.whole && (!done(eraseAll->run()) || !done(forget->run()))) return false;
        for (const auto& [id, batch] : transaction.batches) {
            if (!batch) {
                if (!done(erase->run(id))) return false;
                continue;
            }
            const HeartRateUpload& upload = batch->upload;
            if (!done(put->run(batch->id, nameOf(batch->state), batch->owner.user, batch->owner.shop, batch->title,
                               upload.student, upload.course, upload.device, upload.phase, upload.interval,
                               upload.rates, upload.begin, upload.end, batch->refusals, batch->since,
                               batch->firstRefusal, batch->notBefore, namesOf(batch->reason).stored, batch->code))) {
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
        if (const auto& stamp = transaction.stamp;
            stamp && !done(stamped->run(stamp->elapsed, stamp->boot, stamp->bootId, stamp->date,
                                        int{transaction.journalTakenIn}))) {
            return false;
        }
        const std::string& charted = transaction.chart ? numberList::joined(*transaction.chart) : chart;
        return done(progressed->run(commits + 1, charted));
    }

public:
    /// Prepared once the tables are there; false when one cannot be.
    bool prepare() {
        for (auto [statement, sql] : {std::pair{&put, putBatch},
                                      {&erase, eraseBatch},
                                      {&eraseAll, eraseBatches},
                                      {&keep, putBuffer},
                                      {&forget, eraseBuffer},
                                      {&stamped, putState},
                                      {&endClass, putEndedClass},
                                      {&progressed, putProgress}}) {
            *statement = std::make_unique<Statement>(database, sql);
            if (!**statement) return false;
        }
        return true;
    }

private:
    std::unique_ptr<Statement> put, erase, eraseAll, keep, forget, stamped, endClass, progressed;
};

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
    auto connection = std::make_unique<Connection>();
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
    if (!checked) return failure(connection->error());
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
    Judgement judged;
    if (!empty) {
        const auto judgement = judge(connection->database, *version);
        if (!judgement) return failure(connection->error());
        judged = *judgement;
        why = judged.why;
        if (judged.kind == Judgement::later) return Opening::later;
        if (judged.kind == Judgement::foreign) return Opening::damaged;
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
    if (int failed = SQLITE_OK; (empty || judged.kind == Judgement::earlier) && !connection->makeTables(failed)) {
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
