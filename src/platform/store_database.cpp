/*
 * Wraps the SQLite connection behind the progress store. Opening sets the journal mode, checks the
 * pages, reads the rows and creates the table if there is none, in that order, so a damaged file
 * is turned down before anything is created in it. Saving puts the given rows into one transaction
 * that is rolled back on failure. Results are primary SQLite codes, with SQLITE_NOTADB also
 * standing for a database whose progress table has another shape.
 */
#include "platform/store_database.hpp"

#include <climits>
#include <string_view>

namespace hk {

namespace {

// Far above what the game stores, far below what would hurt to read from a hostile file.
constexpr const char* kReadRows =
    "SELECT key, value FROM progress WHERE typeof(key) = 'text' AND length(key) <= 64 AND "
    "(typeof(value) = 'integer' OR (typeof(value) = 'text' AND length(value) <= 4096)) "
    "LIMIT 4096";

// A statement finalized on every path out.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(st); }
};

// Extended codes carry detail above the low byte: 517, a kind of busy, becomes 5, which is
// SQLITE_BUSY. Comparisons with the plain codes rely on this.
int primary(int rc) { return rc & 0xff; }

}  // namespace

SqliteStore::Database::~Database() {
    // SQLite usually hands back a handle even when opening fails, and that one must be closed too.
    if (db) sqlite3_close(db);
}

int SqliteStore::Database::exec(const char* sql) {
    return primary(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

std::string SqliteStore::Database::error() const {
    // The handle is null after a failed open when SQLite could not allocate it.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

void SqliteStore::Database::setBusySeconds(double seconds) {
    sqlite3_busy_timeout(db, int(seconds * 1000));
}

// Returns SQLITE_OK with `values` filled, or the code of the first step that failed.
int SqliteStore::Database::open(const std::string& path, bool writable, double busySeconds,
                                std::map<std::string, Value>& values) {
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (int rc = primary(sqlite3_open_v2(path.c_str(), &db, flags, nullptr))) return rc;
    setBusySeconds(busySeconds);
    if (writable) {
        // A rollback journal synced at every commit: a finished save point is on the disk
        // whatever the SQLite build's defaults are.
        if (int rc = exec("PRAGMA journal_mode = DELETE")) return rc;
        if (int rc = exec("PRAGMA synchronous = FULL")) return rc;
    }
    if (int rc = checkPages()) return rc;
    int rc = readAll(values);
    // Preparing the read fails with SQLITE_ERROR both when the table is missing and when its
    // columns differ, so the schema is asked which it is. A read-only open skips this, as it could
    // not create the table.
    if (rc == SQLITE_ERROR && writable) {
        // A new file, or one that never held progress.
        bool hasTable = false;
        {
            // The inner scope finalizes this query before the table is created.
            Statement s;
            rc = primary(sqlite3_prepare_v2(
                db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'progress'", -1,
                &s.st, nullptr));
            if (rc) return rc;
            rc = primary(sqlite3_step(s.st));
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
            hasTable = rc == SQLITE_ROW;
        }
        // A table of that name with other columns belongs to somebody else.
        if (hasTable) return SQLITE_NOTADB;
        // The value column has no declared type, so SQLite stores integers and texts as they are
        // given, and `readAll` can tell them apart.
        if ((rc = exec("CREATE TABLE progress (key TEXT PRIMARY KEY, value)"))) return rc;
        rc = readAll(values);
    }
    if (rc == SQLITE_ERROR) return SQLITE_NOTADB;
    return rc;
}

// Damaged pages inside a file that opens fine show up here, not at the first read.
int SqliteStore::Database::checkPages() {
    Statement s;
    if (int rc = primary(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s.st, nullptr)))
        return rc;
    int rc = primary(sqlite3_step(s.st));
    // The check reports at least one row, so finishing without any counts as damage. Other codes,
    // such as busy, are passed on unchanged.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const unsigned char* verdict = sqlite3_column_text(s.st, 0);
    if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok")
        return SQLITE_CORRUPT;
    return SQLITE_OK;
}

int SqliteStore::Database::readAll(std::map<std::string, Value>& values) {
    Statement s;
    if (int rc = primary(sqlite3_prepare_v2(db, kReadRows, -1, &s.st, nullptr))) return rc;
    // Rows are gathered apart and moved over at the end, so an error midway leaves the caller's
    // map untouched.
    std::map<std::string, Value> read;
    int rc;
    while ((rc = primary(sqlite3_step(s.st))) == SQLITE_ROW) {
        // The query lets through text keys alone, so a null or numeric key does not reach this
        // conversion.
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0));
        if (sqlite3_column_type(s.st, 1) == SQLITE_INTEGER) {
            // An integer beyond int's range reads as the nearest int, not its low bits.
            sqlite3_int64 v = sqlite3_column_int64(s.st, 1);
            // A stored 3000000000 reads as 2147483647.
            read[key] = int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        } else {
            const unsigned char* t = sqlite3_column_text(s.st, 1);
            read[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    if (rc != SQLITE_DONE) return rc;
    values = std::move(read);
    return SQLITE_OK;
}

bool SqliteStore::Database::writeAll(const std::map<std::string, Value>& rows, std::string& why) {
    // IMMEDIATE takes the write lock at the start, so a busy database shows here, before any row
    // is written and with nothing to roll back.
    if (exec("BEGIN IMMEDIATE")) {
        why = "cannot begin a save: " + error();
        return false;
    }
    auto fail = [&](const std::string& what, sqlite3_stmt* unfinished = nullptr) {
        // The message is taken first because the reset and the rollback can replace it. SQLite
        // ends the transaction itself on some errors, and the autocommit test avoids a second
        // rollback then.
        why = what + error();
        if (unfinished) sqlite3_reset(unfinished);
        if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
        return false;
    };
    {
        Statement s;
        if (primary(sqlite3_prepare_v2(
                db, "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)", -1, &s.st,
                nullptr)))
            return fail("cannot write: ");
        for (const auto& [key, value] : rows) {
            // A statement must be reset after a step before it can be bound again; on the first
            // pass this has no effect.
            sqlite3_reset(s.st);
            sqlite3_bind_text(s.st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (const int* n = std::get_if<int>(&value))
                sqlite3_bind_int(s.st, 2, *n);
            else
                sqlite3_bind_text(s.st, 2, std::get<std::string>(value).c_str(), -1,
                                  SQLITE_TRANSIENT);
            if (primary(sqlite3_step(s.st)) != SQLITE_DONE)
                return fail("cannot write \"" + key + "\": ", s.st);
        }
    }
    // A commit refused as busy leaves the transaction open, so it goes through `fail` to be rolled
    // back. The caller still has the rows and can try again.
    if (exec("COMMIT")) return fail("cannot finish a save: ");
    return true;
}

}  // namespace hk
