#pragma once

// The layout of the outbox's database: the tables that this code makes, and the judgement of a file's layout by what
// SQLite reports of it.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

/// The layout that this code writes. The first lacked the tables of ended classes and of progress, which are made
/// where they are missing; a database of any other is read by no one here.
constexpr int outboxVersion = 2;
constexpr int outboxFirstVersion = 1;

struct OutboxTable {
    const char* name;
    /// The version of the layout that brought it.
    int since;
    const char* statement;
};

/// STRICT, so that a row holds only the types that it is read as.
inline constexpr OutboxTable outboxTables[] = {
    {"batch", outboxFirstVersion,
     "CREATE TABLE batch ("
     " id INTEGER PRIMARY KEY,"
     " state TEXT NOT NULL CHECK (state IN ('waiting', 'ready', 'given up')),"
     " user INTEGER NOT NULL, shop INTEGER NOT NULL, title TEXT NOT NULL,"
     " student INTEGER NOT NULL, course INTEGER NOT NULL, device TEXT NOT NULL, phase INTEGER NOT NULL,"
     " interval_ms INTEGER NOT NULL, rates TEXT NOT NULL, begin_date INTEGER NOT NULL, end_date INTEGER NOT NULL,"
     " refusals INTEGER NOT NULL, since REAL NOT NULL, first_refusal REAL NOT NULL, next_try REAL NOT NULL,"
     " reason TEXT NOT NULL, code INTEGER NOT NULL) STRICT"},
    {"buffer", outboxFirstVersion,
     "CREATE TABLE buffer ("
     " id INTEGER PRIMARY KEY CHECK (id = 1),"
     " user INTEGER NOT NULL, shop INTEGER NOT NULL, course INTEGER NOT NULL, title TEXT NOT NULL,"
     " phase INTEGER NOT NULL, student INTEGER NOT NULL, device TEXT NOT NULL, rates TEXT NOT NULL,"
     " begin_date INTEGER NOT NULL, seconds INTEGER NOT NULL, boot_begin REAL NOT NULL) STRICT"},
    // Where its time stood at the last change of a batch, and whether the key/value store's lines are in.
    {"outbox", outboxFirstVersion,
     "CREATE TABLE outbox ("
     " id INTEGER PRIMARY KEY CHECK (id = 1),"
     " elapsed REAL NOT NULL, boot REAL NOT NULL, boot_id TEXT NOT NULL, date INTEGER NOT NULL,"
     " journal_taken_in INTEGER NOT NULL) STRICT"},
    {"ended_class", outboxVersion,
     "CREATE TABLE ended_class ("
     " id INTEGER PRIMARY KEY CHECK (id = 1), course INTEGER NOT NULL, mark INTEGER NOT NULL) STRICT"},
    // The commits so far, which a lost WAL lowers, and the latest rates of the class's chart.
    {"progress", outboxVersion,
     "CREATE TABLE progress ("
     " id INTEGER PRIMARY KEY CHECK (id = 1), commits INTEGER NOT NULL, chart TEXT NOT NULL) STRICT"},
};

/// What the layout of a database is to this code.
struct OutboxJudgement {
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
std::optional<OutboxJudgement> judgeOutboxLayout(sqlite3* database, std::int64_t version);
