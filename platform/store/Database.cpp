/*
 * Runs the store on an in-memory SQLite database that is loaded from a file image and written back
 * whole. Open reads the image, checks its header, integrity, version and schema, creates the
 * tables if the database is new, and then prepares the shared statements. Callers reach those
 * through Sql() and wrap each use in a Query, which binds, steps and finally resets the statement.
 * Changes reach the disk only through Save.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/os/Files.h"

namespace platform::store::detail {
namespace {

// Kept in SQLite's user_version, which is 0 in a database where it was never set; Open relies on
// that to recognise a new one.
constexpr std::int64_t kSchemaVersion = 1;

// The schema, verbatim: a file whose tables differ in any way is not ours.
struct TableDefinition {
    const char* name;
    const char* sql;
};

// Open compares these texts with the SQL that SQLite keeps in its schema table, so even a changed
// space makes existing files fail to open. The details check admits whole 4-byte values only, at
// most 256 / 4 = 64 of them.
constexpr TableDefinition kTables[] = {
    {"stats",
     "CREATE TABLE stats (user INTEGER NOT NULL, "
     "name TEXT NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 127), "
     "value REAL NOT NULL CHECK (abs(value) <= 3.4028234663852886e38), "
     "PRIMARY KEY (user, name)) STRICT"},
    {"achievements",
     "CREATE TABLE achievements (user INTEGER NOT NULL, "
     "name TEXT NOT NULL CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 127), "
     "PRIMARY KEY (user, name)) STRICT"},
    {"boards",
     "CREATE TABLE boards (id INTEGER PRIMARY KEY CHECK (id > 0), "
     "name TEXT NOT NULL UNIQUE CHECK (length(CAST(name AS BLOB)) BETWEEN 1 AND 127), "
     "sort INTEGER NOT NULL CHECK (sort IN (1, 2)), "
     "display INTEGER NOT NULL CHECK (display BETWEEN 1 AND 3)) STRICT"},
    {"scores",
     "CREATE TABLE scores (board INTEGER NOT NULL, user INTEGER NOT NULL, "
     "score INTEGER NOT NULL CHECK (score BETWEEN -2147483648 AND 2147483647), "
     "sequence INTEGER NOT NULL, "
     "details BLOB NOT NULL CHECK (length(details) <= 256 AND length(details) % 4 = 0), "
     "PRIMARY KEY (board, user)) STRICT"},
};

constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: the file's first 16 bytes

// The sort direction is a keyword and cannot be bound, so it is formatted into the text. Ranks are
// computed over the whole board in the inner query, and callers append their filter outside it, so
// filtering does not renumber rows. Descending, scores 50, 70 and 50 with sequences 1, 2 and 3 get
// ranks 2, 1 and 3: on a tie the lower sequence leads.
std::string RankedScores(const char* order) {
    return fmt::format(
        "SELECT user, score, details, rank FROM (SELECT user, score, details, "
        "row_number() OVER (ORDER BY score {}, sequence) AS rank FROM scores WHERE board = ?1)",
        order);
}

}  // namespace

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

// May be called again on the same object, as Open does: the old statement is finalised first, so
// no Query may still be using it. After a failure the object holds no statement.
bool Statement::Prepare(sqlite3* db, std::string_view sql, std::string& error) {
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return false;
    }
    return true;
}

// Borrows the statement, which must outlive the query. Two live queries on one statement would
// share its position and bindings.
Query::Query(Statement& statement) : m_statement(statement.Get()) {}

Query::~Query() {
    // A reset keeps the bindings, so they are cleared separately; otherwise the next use would
    // start with these values.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Query& Query::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

Query& Query::Bind(int index, double value) {
    sqlite3_bind_double(m_statement, index, value);
    return *this;
}

Query& Query::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before the query is stepped.
    sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Query& Query::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob must still be a blob, not NULL.
    static const std::uint8_t kEmpty = 0;
    sqlite3_bind_blob64(m_statement, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                        SQLITE_TRANSIENT);
    return *this;
}

bool Query::Next() {
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW) {
        return true;
    }
    // The message is copied now because later calls on the same connection can replace it. Callers
    // that loop on Next must check Failed afterwards, since the end of the rows and an error both
    // return false.
    if (status != SQLITE_DONE) {
        m_failed = true;
        m_error = sqlite3_errmsg(sqlite3_db_handle(m_statement));
    }
    return false;
}

// Any rows are discarded, which suits writes, transaction commands and table creation.
bool Query::Run() {
    while (Next()) {
    }
    return !m_failed;
}

std::int64_t Query::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double Query::Real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string Query::Text(int column) const {
    const auto* text = sqlite3_column_text(m_statement, column);
    // The size is asked for after the text, so it counts the bytes of the UTF-8 form just fetched.
    // A NULL column reads as an empty string.
    const int size = sqlite3_column_bytes(m_statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

// The span points into SQLite's own memory and is valid only until the statement is stepped or
// reset, so copy the bytes before the query ends. NULL and a zero-length blob both give an empty
// span.
std::span<const std::uint8_t> Query::Blob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (bytes == nullptr || size <= 0) {
        return {};
    }
    return {bytes, static_cast<size_t>(size)};
}

// Takes ownership of the connection, which the destructor closes.
Database::Database(sqlite3* db, std::filesystem::path file)
    : m_db(db), m_file(std::move(file)), m_statements(std::make_unique<Statements>()) {}

Database::~Database() {
    // The statements must be finalised first: sqlite3_close refuses to close a connection that
    // still has any.
    m_statements.reset();
    sqlite3_close(m_db);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string& error) {
    const std::string quoted = "\"" + file.string() + "\"";
    std::vector<std::uint8_t> image;
    std::error_code exists;
    if (std::filesystem::exists(file, exists)) {
        auto bytes = platform::os::ReadWholeFile(file, error);
        if (!bytes) {
            return nullptr;
        }
        image = std::move(*bytes);
    }
    // An empty image passes and leads to a new database. The length is tested first so that memcmp
    // never reads past a short file.
    if (!image.empty() &&
        (image.size() < sizeof kHeader || std::memcmp(image.data(), kHeader, sizeof kHeader) != 0)) {
        error = quoted + ": not a store database";
        return nullptr;
    }

    sqlite3* db = nullptr;
    // SQLite never opens the file itself; the connection lives in memory and receives the file's
    // bytes below.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection, which holds the message and must be
        // closed. It is null only when there was no memory for it.
        error = quoted +
                ": cannot open an SQLite connection: " + (db != nullptr ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the Database owns the connection, so each early return closes it. The constructor
    // is private, which rules out make_unique.
    std::unique_ptr<Database> database(new Database(db, file));
    // The file comes from the player's disk: let no schema object of its own run code.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);

    // The image is loaded only after the switches above are set, so they already apply when its
    // schema is first read.
    if (!image.empty()) {
        // The buffer must come from SQLite's allocator, because the flags below let SQLite both
        // free and resize it.
        auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        if (buffer == nullptr) {
            error = quoted + ": no memory for the store database";
            return nullptr;
        }
        std::memcpy(buffer, image.data(), image.size());
        // Passed twice below, as the length of the database and as the capacity of the buffer, so
        // the database can grow only because it is marked resizeable.
        const auto size = static_cast<sqlite3_int64>(image.size());
        // SQLite frees the buffer when the connection closes, and also when this fails.
        if (sqlite3_deserialize(db, "main", buffer, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
            SQLITE_OK) {
            error = quoted + ": cannot load the store database: " + sqlite3_errmsg(db);
            return nullptr;
        }
    }

    const auto fail = [&](std::string_view what) {
        error = quoted + ": " + std::string(what);
        return nullptr;
    };
    // Declared after `database` and so destroyed before it on an early return; a statement still
    // open would keep the connection from closing.
    Statement statement;
    std::string sqlError;
    if (!statement.Prepare(db, "PRAGMA integrity_check", sqlError)) {
        return fail("the store database is damaged: " + sqlError);
    }
    {
        Query check(statement);
        std::vector<std::string> problems;
        while (check.Next()) {
            problems.push_back(check.Text(0));
        }
        if (check.Failed()) {
            return fail("the store database is damaged: " + check.Error());
        }
        // A sound database answers with the single row "ok". Otherwise the rows describe the
        // problems, and the first one is reported.
        if (problems.size() != 1 || problems[0] != "ok") {
            return fail("the store database is damaged: " +
                        (problems.empty() ? std::string("no answer") : problems[0]));
        }
    }

    if (!statement.Prepare(db, "PRAGMA user_version", sqlError)) {
        return fail(sqlError);
    }
    std::int64_t version = 0;
    {
        Query query(statement);
        if (query.Next()) {
            version = query.Int(0);
        }
    }

    if (!statement.Prepare(db, "SELECT type, name, sql FROM sqlite_schema", sqlError)) {
        return fail("cannot read the schema: " + sqlError);
    }
    std::map<std::string, std::string> tables;
    {
        Query query(statement);
        while (query.Next()) {
            const std::string type = query.Text(0);
            const std::string name = query.Text(1);
            // SQLite makes the sqlite_autoindex_ indexes itself for PRIMARY KEY and UNIQUE
            // constraints, so they are expected. Views, triggers and indexes with other names are
            // refused.
            if (type == "table") {
                tables[name] = query.Text(2);
            } else if (type != "index" || name.rfind("sqlite_autoindex_", 0) != 0) {
                return fail(fmt::format("the store database holds a {} \"{}\" of its own", type, name));
            }
        }
        if (query.Failed()) {
            return fail("cannot read the schema: " + query.Error());
        }
    }

    // Both conditions are needed: a file with version 0 that already has tables is not treated as
    // new, and fails the version check below instead.
    if (version == 0 && tables.empty()) {
        for (const TableDefinition& table : kTables) {
            if (!statement.Prepare(db, table.sql, sqlError) || !Query(statement).Run()) {
                return fail("cannot create the table \"" + std::string(table.name) + "\": " + sqlError);
            }
        }
        if (!statement.Prepare(db, fmt::format("PRAGMA user_version = {}", kSchemaVersion), sqlError) ||
            !Query(statement).Run()) {
            return fail("cannot mark the store's version: " + sqlError);
        }
    } else if (version != kSchemaVersion) {
        return fail(fmt::format("the store database has version {}, expected {}", version, kSchemaVersion));
    } else {
        // With equal counts and each expected table found with its exact text, there can be no
        // extra table either.
        if (tables.size() != std::size(kTables)) {
            return fail(fmt::format("the store database has {} tables, expected {}", tables.size(),
                                    std::size(kTables)));
        }
        for (const TableDefinition& table : kTables) {
            auto found = tables.find(table.name);
            if (found == tables.end() || found->second != table.sql) {
                return fail("the table \"" + std::string(table.name) + "\" is missing or not the store's");
            }
        }
    }

    Statements& s = database->Sql();
    const std::string descending = RankedScores("DESC");
    const std::string ascending = RankedScores("ASC");
    // Every member of Statements needs a row here, or a Query on it would have no statement to
    // run. The ?n numbers must match the callers' Bind indices. The two count statements follow
    // the order of RankedScores, so a row's count plus one is its rank: in the example there, the
    // 50 with sequence 3 has two rows ahead and rank 3. Change them together.
    const std::pair<Statement*, std::string> all[] = {
        {&s.begin, "BEGIN"},
        {&s.commit, "COMMIT"},
        {&s.rollback, "ROLLBACK"},
        {&s.selectStats, "SELECT name, value FROM stats WHERE user = ?1"},
        {&s.selectStat, "SELECT value FROM stats WHERE user = ?1 AND name = ?2"},
        {&s.upsertStat,
         "INSERT INTO stats (user, name, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (user, name) DO UPDATE SET value = excluded.value"},
        {&s.selectAchievements, "SELECT name FROM achievements WHERE user = ?1"},
        {&s.insertAchievement, "INSERT OR IGNORE INTO achievements (user, name) VALUES (?1, ?2)"},
        {&s.selectBoardByName, "SELECT id FROM boards WHERE name = ?1"},
        {&s.selectBoardById, "SELECT name, sort FROM boards WHERE id = ?1"},
        {&s.insertBoard, "INSERT INTO boards (name, sort, display) VALUES (?1, ?2, ?3) RETURNING id"},
        {&s.selectScore, "SELECT score, sequence FROM scores WHERE board = ?1 AND user = ?2"},
        {&s.upsertScore,
         "INSERT INTO scores (board, user, score, sequence, details) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT (board, user) DO UPDATE SET score = excluded.score, sequence = excluded.sequence, "
         "details = excluded.details"},
        {&s.nextSequence, "SELECT coalesce(max(sequence), 0) + 1 FROM scores WHERE board = ?1"},
        {&s.countBetterDescending,
         "SELECT count(*) FROM scores WHERE board = ?1 AND (score > ?2 OR (score = ?2 AND sequence < ?3))"},
        {&s.countBetterAscending,
         "SELECT count(*) FROM scores WHERE board = ?1 AND (score < ?2 OR (score = ?2 AND sequence < ?3))"},
        {&s.rankRangeDescending, descending + " WHERE rank BETWEEN ?2 AND ?3 ORDER BY rank"},
        {&s.rankRangeAscending, ascending + " WHERE rank BETWEEN ?2 AND ?3 ORDER BY rank"},
        {&s.userRowDescending, descending + " WHERE user = ?2"},
        {&s.userRowAscending, ascending + " WHERE user = ?2"},
    };
    // Preparing resolves table and column names, so this has to come after the tables are created
    // or checked.
    for (const auto& [target, sql] : all) {
        if (!target->Prepare(db, sql, sqlError)) {
            return fail(fmt::format("cannot prepare \"{}\": {}", sql, sqlError));
        }
    }
    return database;
}

bool Database::Save(std::string& error) {
    sqlite3_int64 size = 0;
    // With flags 0, SQLite returns a copy that it allocated and the caller must free, whether or
    // not the write succeeds. StoreStats commits before it saves, so the copy includes its
    // changes.
    unsigned char* bytes = sqlite3_serialize(m_db, "main", &size, 0);
    if (bytes == nullptr) {
        error = "\"" + m_file.string() + "\": cannot serialise the store database";
        return false;
    }
    const bool saved = platform::os::WriteFileAtomically(m_file, {bytes, static_cast<size_t>(size)}, error);
    sqlite3_free(bytes);
    return saved;
}

}  // namespace platform::store::detail
