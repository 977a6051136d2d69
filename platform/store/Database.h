#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store::detail {

// A statement prepared once for the life of its database.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepare(sqlite3* db, std::string_view sql, std::string& error);
    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// One use of a statement: bind, step, read columns. The statement is reset
// and its bindings cleared when the query ends. Indices start at 1 for
// bindings and at 0 for columns, as SQLite counts them.
class Query {
public:
    explicit Query(Statement& statement);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int index, std::int64_t value);
    Query& Bind(int index, double value);
    Query& Bind(int index, std::string_view text);
    Query& BindBlob(int index, std::span<const std::uint8_t> bytes);

    // Steps once: true when a row is ready. False at the end or on an error (see Failed).
    bool Next();
    // Steps to the end; false on an error.
    bool Run();
    bool Failed() const { return m_failed; }
    const std::string& Error() const { return m_error; }

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::span<const std::uint8_t> Blob(int column) const;

private:
    sqlite3_stmt* m_statement;
    bool m_failed = false;
    std::string m_error;
};

// The statements the client uses, all prepared when the database opens.
struct Statements {
    Statement begin, commit, rollback;
    Statement selectStats, selectStat, upsertStat;
    Statement selectAchievements, insertAchievement;
    Statement selectBoardByName, selectBoardById, insertBoard;
    Statement selectScore, upsertScore, nextSequence;
    Statement countBetterDescending, countBetterAscending;
    Statement rankRangeDescending, rankRangeAscending;
    Statement userRowDescending, userRowAscending;
};

// The store's database, kept in memory and written whole to its file through
// the atomic file helper, so the file is always either the old or the new one.
class Database {
public:
    // Loads `file` when it exists (an empty or missing file gives a new
    // database), checks it (SQLite's integrity check, a schema of exactly the
    // store's tables, the store's version) and prepares the statements. On
    // failure returns null with `error` naming the file.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Writes the whole database to its file; false with `error` when it could not.
    bool Save(std::string& error);

    const std::filesystem::path& File() const { return m_file; }
    Statements& Sql() { return *m_statements; }

private:
    Database(sqlite3* db, std::filesystem::path file);

    sqlite3* m_db;
    std::filesystem::path m_file;
    std::unique_ptr<Statements> m_statements;
};

}  // namespace platform::store::detail
