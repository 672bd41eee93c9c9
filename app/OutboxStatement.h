#pragma once

// One prepared statement of the outbox's database, with bound parameters alone.

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

/// One prepared statement, with bound parameters alone.
class OutboxStatement {
public:
    OutboxStatement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    OutboxStatement(const OutboxStatement&) = delete;
    OutboxStatement& operator=(const OutboxStatement&) = delete;
    ~OutboxStatement() { sqlite3_finalize(statement_); }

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
