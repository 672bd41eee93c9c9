#pragma once

// The outbox's connection to its database: its statements, and the reading and writing of its rows.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OutboxDatabase.h"
#include "app/OutboxStatement.h"

/// The connection and its statements; only the writer thread touches it.
struct OutboxConnection {
    sqlite3* database = nullptr;
    /// The commits that the database holds, and its chart as it was last written.
    std::int64_t commits = 0;
    std::string chart;

    OutboxConnection() = default;
    OutboxConnection(const OutboxConnection&) = delete;
    OutboxConnection& operator=(const OutboxConnection&) = delete;
    ~OutboxConnection();

    std::string error() const { return database ? sqlite3_errmsg(database) : "out of memory"; }
    int code() const { return database ? sqlite3_extended_errcode(database) : SQLITE_NOMEM; }
    bool execute(const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    /// The text of the first column of the first row.
    std::optional<std::string> answer(const char* sql);
    std::optional<std::int64_t> number(const char* sql);
    /// Makes the tables of the layout that it lacks, which are all of them in a new file. False with the error's code.
    bool makeTables(int& failed);
    /// Reads the rows. A row that cannot be read is left out: a batch or the buffer is told in `lost` and taken out
    /// with `takeOut`, the others are written again at the next change. False only for a failure of the moment.
    bool read(Outbox::Contents& contents, std::vector<BatchGivenUp>& lost, std::vector<std::int64_t>& unreadable,
              bool& bufferUnreadable);

    /// Takes out what `read` could not read, in one transaction. False with the error's code.
    bool takeOut(const std::vector<std::int64_t>& batches, bool bufferToo, int& failed);
    /// Prepared once the tables are there; false when one cannot be.
    bool prepare();
    /// False with what went wrong, and its code.
    bool write(const OutboxTransaction& transaction, std::string& why, int& failed);
    void rollBack();

private:
    bool writeRows(const OutboxTransaction& transaction);

    std::unique_ptr<OutboxStatement> put, erase, eraseAll, keep, forget, stamped, endClass, progressed;
};
