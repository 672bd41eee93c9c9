#include "app/OutboxLayout.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "app/OutboxStatement.h"
#include "platform/engine/Format.h"

namespace {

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
    OutboxStatement kind(database, "SELECT type, wr, strict FROM pragma_table_list(?) WHERE schema = 'main'");
    int step = kind.run(table);
    if (step == SQLITE_DONE) return lines;
    if (step != SQLITE_ROW) return {};
    lines.push_back(engine::format("%s, without rowid %lld, strict %lld", kind.text(0).value_or("").c_str(),
                                   static_cast<long long>(kind.integer(1).value_or(-1)),
                                   static_cast<long long>(kind.integer(2).value_or(-1))));

    OutboxStatement columns(database,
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

    OutboxStatement indexes(database,
                            "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?, 'main')"
                            " WHERE \"unique\" OR origin <> 'c'");
    OutboxStatement keys(
        database,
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

    OutboxStatement foreign(database,
                            "SELECT \"table\", \"from\", ifnull(\"to\", ''), on_update, on_delete, \"match\""
                            " FROM pragma_foreign_key_list(?, 'main')");
    for (step = foreign.run(table); step == SQLITE_ROW; step = foreign.step()) {
        std::string line = "foreign key";
        for (int column = 0; column < 6; ++column) line += " " + foreign.text(column).value_or("");
        lines.push_back(std::move(line));
    }
    if (step != SQLITE_DONE) return {};

    OutboxStatement made(database,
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
        for (const OutboxTable& table : outboxTables) {
            whole = whole && sqlite3_exec(reference, table.statement, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        for (const OutboxTable& table : outboxTables) {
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

}  // namespace

std::optional<OutboxJudgement> judgeOutboxLayout(sqlite3* database, std::int64_t version) {
    if (version > outboxVersion) {
        return OutboxJudgement{OutboxJudgement::later,
                               engine::format("its layout is version %lld", static_cast<long long>(version))};
    }
    if (version < 0) {
        return OutboxJudgement{OutboxJudgement::foreign,
                               engine::format("its layout is version %lld", static_cast<long long>(version))};
    }
    if (!ourTables()) return {};
    // A table that it lacks is made beside the others, which no index under its name would let be.
    OutboxStatement named(database,
                          "SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE AND type <> 'trigger'");
    std::map<std::string, bool> present;
    for (const OutboxTable& table : outboxTables) {
        const auto report = reportOf(database, table.name);
        if (!report) return {};
        present[table.name] = !report->empty();
        if (report->empty()) {
            const int step = named.run(table.name);
            if (step == SQLITE_ROW) {
                return OutboxJudgement{OutboxJudgement::foreign,
                                       engine::format("the name of its table %s is an %s's", table.name,
                                                      named.text(0).value_or("").c_str())};
            }
            if (step != SQLITE_DONE) return {};
            continue;
        }
        const std::vector<std::string>& ours = ourTables()->at(table.name);
        if (*report == ours) continue;
        std::vector<std::string> differences;
        std::ranges::set_symmetric_difference(*report, ours, std::back_inserter(differences));
        return OutboxJudgement{OutboxJudgement::foreign,
                               engine::format("its table %s is not the outbox's: %s", table.name,
                                              differences.empty() ? "" : differences[0].c_str())};
    }
    // One without its number is of the version whose tables it has.
    const bool whole = std::ranges::all_of(outboxTables, [&](const OutboxTable& table) { return present[table.name]; });
    const std::int64_t as = version != 0 ? version : whole ? outboxVersion : outboxFirstVersion;
    for (const OutboxTable& table : outboxTables) {
        if (table.since <= as && !present[table.name]) {
            return OutboxJudgement{OutboxJudgement::foreign, engine::format("its table %s is missing", table.name)};
        }
    }
    return OutboxJudgement{version == outboxVersion ? OutboxJudgement::ours : OutboxJudgement::earlier, ""};
}
