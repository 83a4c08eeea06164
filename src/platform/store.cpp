/*
 * Holds key-value progress in memory, in one store purely so and in the other backed by a
 * database. In the database store, reads are answered from `values_`, while a write also goes to
 * `batch_` inside a save point or to `pending_` outside one. Committing moves the batch into
 * `pending_`, and `flush` sends all of that as one transaction. Rows leave `pending_` once the
 * database has accepted them, so a failed write is tried again with the next.
 */
#include "platform/store.hpp"

#include <unistd.h>

#include <cstdlib>

#include "platform/store_database.hpp"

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
    // A key holds one kind of value at a time, so setting an integer drops a text of the same
    // name, and the other way round.
    texts_.erase(key);
    ints_[key] = value;
}

void MemoryStore::setText(const std::string& key, const std::string& value) {
    ints_.erase(key);
    texts_[key] = value;
}

SqliteStore::SqliteStore(const std::string& path) : SqliteStore(path, Options{}) {}

SqliteStore::SqliteStore(const std::string& path, Options options) : options_(options) {
    open(path);
    if (db_) db_->setBusySeconds(options_.writeBusySeconds);
}

SqliteStore::~SqliteStore() {
    // A save point begun and never committed is dropped whole (batch_); what earlier writes
    // left waiting gets a last chance.
    inBatch_ = false;
    flush();
    // The database is closed before the lock's descriptor, so another copy cannot take the lock
    // while this one still has the file open.
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqliteStore::saving() const { return db_ != nullptr; }

bool SqliteStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

int SqliteStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* n = std::get_if<int>(&it->second);
    return n ? *n : 0;
}

// An integer reads as its digits, so 7 gives "7". The reverse does not hold: `getInt` gives 0 for
// a text, even "7".
std::string SqliteStore::getText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const int* n = std::get_if<int>(&it->second)) return std::to_string(*n);
    return std::get<std::string>(it->second);
}

void SqliteStore::setInt(const std::string& key, int value) { write(key, value); }

void SqliteStore::setText(const std::string& key, const std::string& value) { write(key, value); }

void SqliteStore::write(const std::string& key, Value value) {
    // Memory is updated first, so a read sees the value at once, even inside a save point or when
    // the file refuses it.
    values_[key] = value;
    if (!db_) return;
    if (inBatch_) {
        batch_[key] = std::move(value);
        return;
    }
    pending_[key] = std::move(value);
    flush();
}

void SqliteStore::begin() { inBatch_ = true; }

void SqliteStore::commit() {
    inBatch_ = false;
    // A value from the batch replaces an older one still waiting under the same key, so the newest
    // is what gets written.
    for (auto& [key, value] : batch_) pending_[key] = std::move(value);
    batch_.clear();
    flush();
}

bool SqliteStore::flush() {
    // With nothing waiting this succeeds even without a database, where `write` returns before
    // queueing anything.
    if (pending_.empty()) return true;
    if (!db_) return false;
    std::string why;
    if (!db_->writeAll(pending_, why)) {
        writeProblem_ = why;
        return false;
    }
    pending_.clear();
    writeProblem_.clear();
    return true;
}

std::string SqliteStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME the path starts at the current folder:
        // "./.local/share/hkmahjong/progress.db".
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/hkmahjong/progress.db";
}

}  // namespace hk
