#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

#include "platform/store.hpp"

namespace hk {

// The SQLite side of the progress file: one table "progress" of (key, value) rows.
struct SqliteStore::Database {
    sqlite3* db = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens the file (creating it when `create`), sets a journal and sync mode under which a
    // finished transaction survives a power loss, checks the pages and reads every row.
    // Returns the SQLite result code: SQLITE_OK, or what went wrong (SQLITE_NOTADB for a
    // database that is not a progress store of ours, SQLITE_CORRUPT for a failed check).
    int open(const std::string& path, bool writable, double busySeconds,
             std::map<std::string, Value>& values);
    // All rows in one transaction, or none of them. `why` says what failed.
    bool writeAll(const std::map<std::string, Value>& rows, std::string& why);
    void setBusySeconds(double seconds);
    std::string error() const;

  private:
    int exec(const char* sql);
    int readAll(std::map<std::string, Value>& values);
    int checkPages();
};

}  // namespace hk
