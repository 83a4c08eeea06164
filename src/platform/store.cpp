#include "platform/store.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace hk {

bool MemoryStore::hasKey(const std::string& key) const {
    return ints_.count(key) > 0 || texts_.count(key) > 0;
}

int MemoryStore::getInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::string MemoryStore::getText(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string{} : it->second;
}

void MemoryStore::setInt(const std::string& key, int value) {
    texts_.erase(key);
    ints_[key] = value;
}

void MemoryStore::setText(const std::string& key, const std::string& value) {
    ints_.erase(key);
    texts_[key] = value;
}

namespace fs = std::filesystem;

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    bool inTransaction = false;

    ~Impl() { close(); }
    void close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool exec(const char* sql) const {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Opens the file and checks that it is a readable store of ours.
    bool open(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            close();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        if (!exec("CREATE TABLE IF NOT EXISTS progress (key TEXT PRIMARY KEY, value)") ||
            !exec("SELECT key, value FROM progress LIMIT 1") || !intact()) {
            close();
            return false;
        }
        return true;
    }

    // Damaged pages inside a file that opens fine show up here, not at the first read.
    bool intact() const {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                  sqlite3_step(st) == SQLITE_ROW;
        const unsigned char* verdict = ok ? sqlite3_column_text(st, 0) : nullptr;
        ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
        sqlite3_finalize(st);
        return ok;
    }

    // Null statement when the key is missing.
    sqlite3_stmt* lookup(const std::string& key) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_finalize(st);
            return nullptr;
        }
        return st;
    }

    void put(const std::string& key, const std::string* text, int number) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)", -1,
                           &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (text)
            sqlite3_bind_text(st, 2, text->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int(st, 2, number);
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("progress store write failed: ") +
                                     sqlite3_errmsg(db));
    }
};

SqliteStore::SqliteStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (impl_->open(path)) return;

    // A damaged store is kept for whoever wants to look at it, never deleted.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside)) break;
    }
    fs::rename(path, aside, ec);
    // A leftover journal belongs to the damaged file, not to the fresh one.
    for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (!ec && fs::exists(path + sidecar)) fs::rename(path + sidecar, aside + sidecar, ignored);
    }
    if (ec)
        recoveryNote_ = "progress store " + path + " could not be read and could not be moved (" +
                        ec.message() + "); starting fresh in memory";
    else
        recoveryNote_ = "progress store " + path + " could not be read; moved it to " + aside +
                        " and started a fresh store";
    if (!ec && impl_->open(path)) return;
    if (!impl_->open(":memory:")) throw std::runtime_error("cannot open any progress store");
}

SqliteStore::~SqliteStore() {
    // An unfinished save point is dropped whole rather than half written.
    if (impl_->inTransaction) impl_->exec("ROLLBACK");
}

bool SqliteStore::hasKey(const std::string& key) const {
    sqlite3_stmt* st = impl_->lookup(key);
    sqlite3_finalize(st);
    return st != nullptr;
}

int SqliteStore::getInt(const std::string& key) const {
    sqlite3_stmt* st = impl_->lookup(key);
    if (!st) return 0;
    int v = sqlite3_column_type(st, 0) == SQLITE_INTEGER ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

std::string SqliteStore::getText(const std::string& key) const {
    sqlite3_stmt* st = impl_->lookup(key);
    if (!st) return {};
    const unsigned char* t = sqlite3_column_text(st, 0);
    std::string v = t ? reinterpret_cast<const char*>(t) : "";
    sqlite3_finalize(st);
    return v;
}

void SqliteStore::setInt(const std::string& key, int value) { impl_->put(key, nullptr, value); }

void SqliteStore::setText(const std::string& key, const std::string& value) {
    impl_->put(key, &value, 0);
}

void SqliteStore::begin() {
    if (impl_->inTransaction) return;
    impl_->inTransaction = impl_->exec("BEGIN IMMEDIATE");
}

void SqliteStore::commit() {
    if (!impl_->inTransaction) return;
    impl_->inTransaction = false;
    if (!impl_->exec("COMMIT"))
        throw std::runtime_error(std::string("progress store commit failed: ") +
                                 sqlite3_errmsg(impl_->db));
}

std::string SqliteStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/hkmahjong/progress.db";
}

}  // namespace hk
