/*
 * Gives the store tests a private folder, whole-file reads and writes, a picture of a folder's
 * contents, and a plain SQLite connection that bypasses the store under test. A test builds its
 * paths from a TempDir, takes a snapshot before and after an open to prove that nothing moved, and
 * uses RawDatabase to hold locks or to read what really reached the file.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace hk::storetest {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempDir {
    fs::path dir;
    TempDir() {
        dir = fs::temp_directory_path() /
              ("hkmj-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Some tests take write permission away, which would stop the removal. Each folder gets its
    // permissions back before the iterator steps into it, since it is opened only on the next
    // increment. The error_code forms keep a failure from throwing out of a destructor.
    ~TempDir() {
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::all, ec);
        fs::remove_all(dir, ec);
    }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

inline std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeAll(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every entry under a folder: regular files by their bytes, others by their kind.
inline std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string name = fs::relative(e.path(), dir).string();
        // Links are asked about first because is_regular_file and is_directory follow them, so a
        // link to a file would be recorded as that file's bytes.
        if (e.is_symlink())
            out[name] = "<link>";
        else if (e.is_regular_file())
            out[name] = readAll(e.path().string());
        else if (e.is_directory())
            out[name] = "<dir>";
        else
            out[name] = "<other>";
    }
    return out;
}

// A second connection to a store file, as another program would hold it.
struct RawDatabase {
    sqlite3* db = nullptr;
    explicit RawDatabase(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_busy_timeout(db, 5000);
    }
    // Closing rolls back a transaction still open, so destroying the object also lets go of the
    // locks it held. A statement not yet finalized would keep the connection from closing, which
    // is why value finalizes on its way out.
    ~RawDatabase() { sqlite3_close(db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    bool exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The value text of a key, "" when missing.
    std::string value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out;
        // The column pointer is null for an SQL NULL, and a string can't be built from that. Such
        // a row reads the same as a missing key.
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
};

}  // namespace hk::storetest
