// The records' table in the progress database: kept beside the save-point keys without touching
// them, bounded in number, and checked on every read.

#include "records/record_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store.hpp"

namespace hk::records {
namespace {

namespace fs = std::filesystem;

// Integer keys that writeOldStore fills with 3 and expectOldKeys reads back. "savemoney" is not in
// the list because it is stored as text.
const char* const kSavePointKeys[] = {
    "saveenery",           "savehasbreadornot", "savehasbagornot",   "savehasshoeornot",
    "savecanget1400ornot", "saveluckdrawi",     "saveluckdrawdatei", "savemorfi",
    "savetool1",           "savetool2",         "savetool3",         "savetool4",
    "savetool5",           "savetool6"};

// Sets only the three fields shared by the sample events; dice, from, fan, items and change keep
// the defaults of HandEvent until the caller sets them.
HandEvent event(const std::string& kind, int seat, std::vector<int> tiles = {}) {
    HandEvent e;
    e.kind = kind;
    e.seat = seat;
    e.tiles = std::move(tiles);
    return e;
}

// Depends on nothing but n, so a test can build the expected record afresh instead of keeping the
// one it stored. For n = 2 it gives mode 3, seed 42, 2000 draws and a fan of 2. The id is left for
// the store to fill in.
HandRecord sampleRecord(int n) {
    HandRecord r;
    r.played = "2026-12-2" + std::to_string(n % 10);
    r.mode = 1 + n % 9;
    r.start.seed = 40 + static_cast<uint64_t>(n);
    r.start.draws = 1000u * static_cast<uint64_t>(n);
    // Most tenths have no exact binary form, so a clock such as 0.3 is a value that has to survive
    // being written as text and read again.
    r.start.clock = 0.1 * n;
    r.start.money = {10000, 50000, 50000, 50000};
    r.inputs = {{0.1 * n, "Canvas/Start"}, {3.25, "Card17"}};
    HandEvent deal = event("deal", 2);
    deal.dice = 9;
    HandEvent end = event("win", 3);
    end.from = 1;
    // The fan follows n so that the text of record 2 contains "fan":2, which the one-byte edit
    // test searches for and changes.
    end.fan = n;
    end.items = {"selfdraw"};
    end.change = {-20, 0, 20, 0};
    r.events = {deal, event("draw", 2, {37}), event("discard", 2, {37}), end};
    return r;
}

// Reads the file behind the store's back, on a read-only connection that can neither create nor
// alter it. The result is the first column of each row with a newline after it, a NULL giving an
// empty line. A statement that does not prepare, for example because its table is absent, gives
// the same empty string as a query without rows.
std::string sqlText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite owns this text and may free it at the next step or at finalize, so it is
            // copied into out at once.
            const unsigned char* t = sqlite3_column_text(st, 0);
            out += (t ? reinterpret_cast<const char*>(t) : "") + std::string("\n");
        }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing, so the failed prepare
    // needs no branch.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// ASSERT_EQ returns from the function it stands in, which is why this helper is void. It ends the
// helper only: the calling test runs on after a failure here.
void sqlExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class RecordStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep the folders apart when several tests run at
        // once.
        dir = fs::temp_directory_path() /
              ("hk_records_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left. A folder that
        // does not exist is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A store as a build without records leaves it: the save-point keys only.
    void writeOldStore() {
        // The store is a local, so it is destroyed before the calling test opens a RecordStore on
        // the same path.
        SqliteStore store(path);
        store.begin();
        store.setText("savemoney", "12345");
        for (const char* key : kSavePointKeys) store.setInt(key, 3);
        store.commit();
    }
    // Opens the file through SqliteStore, the class that wrote the keys, rather than through
    // RecordStore. It expects the values of writeOldStore, which must have run first in the same
    // test.
    void expectOldKeys() {
        SqliteStore store(path);
        EXPECT_EQ(store.openNote(), "");
        EXPECT_EQ(store.getText("savemoney"), "12345");
        for (const char* key : kSavePointKeys) EXPECT_EQ(store.getInt(key), 3) << key;
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> log;
    // The function holds a pointer to the fixture and appends to log, so it must not outlive the
    // test. The stores that receive it are locals of the test bodies.
    RecordStore::Log logger() {
        return [this](const std::string& line) { log.push_back(line); };
    }
};

TEST_F(RecordStoreTest, RecordsComeBackAsWrittenOldestFirst) {
    RecordStore store(path, false);
    for (int n = 1; n <= 3; ++n) {
        // Not const, because add writes the new id into the record. In a fresh table the ids count
        // from 1, so n is also the id.
        HandRecord r = sampleRecord(n);
        store.add(r);
        EXPECT_EQ(r.id, n);
    }
    const std::vector<HandRecord> back = store.all();
    ASSERT_EQ(back.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        HandRecord expected = sampleRecord(n);
        // A rebuilt sample has no id from the store, so it is given the one expected before the
        // two are compared.
        expected.id = n;
        EXPECT_EQ(canonicalText(back[n - 1]), canonicalText(expected));
        EXPECT_EQ(back[n - 1].events, expected.events);
        EXPECT_EQ(back[n - 1].start, expected.start);
    }
    ASSERT_TRUE(store.find(2));
    EXPECT_EQ(store.find(2)->start.seed, 42u);
    EXPECT_FALSE(store.find(9));
}

TEST_F(RecordStoreTest, OnlyTheKeptNumberStaysTheOldestGoFirst) {
    RecordStore store(path, false);
    // With 3 kept and 5 added, ids 1 and 2 are gone at the end. The survivors keep their ids and
    // are not renumbered from 1.
    store.setKept(3);
    for (int n = 1; n <= 5; ++n) {
        HandRecord r = sampleRecord(n);
        store.add(r);
    }
    std::vector<int64_t> ids;
    for (const HandRecord& r : store.all()) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 4, 5}));
    // all() leaves out records it cannot use, while count() counts rows, so this shows that the
    // old rows were really deleted and not just passed over.
    EXPECT_EQ(store.count(), 3);
}

TEST_F(RecordStoreTest, ARecordEditedByOneByteFailsItsCheckAndIsNamed) {
    {
        // The block destroys the writing store before the file is edited through a separate
        // connection.
        RecordStore store(path, false);
        for (int n = 1; n <= 3; ++n) {
            HandRecord r = sampleRecord(n);
            store.add(r);
        }
    }
    // One digit of the second record's text changed, as an editor would leave it.
    const std::string body = sqlText(path, "SELECT body FROM hand_records WHERE id = 2");
    // SQL replace() succeeds even when it finds nothing to replace. Looking for the text first
    // proves that the update below will change the record.
    const size_t at = body.find("\"fan\":2");
    ASSERT_NE(at, std::string::npos);
    // The new text is still well formed and as long as before, and the digest column is not
    // touched. Only comparing the digest with the body can reveal the change.
    sqlExec(path,
            "UPDATE hand_records SET body = replace(body, '\"fan\":2', '\"fan\":7') "
            "WHERE id = 2");
    RecordStore store(path, true, logger());
    std::vector<int64_t> ids;
    for (const HandRecord& r : store.all()) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3}));
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 matches at the start of the line or not at all, so the rest of the
    // message is free to vary.
    EXPECT_EQ(log[0].rfind("hand record 2 fails its check", 0), 0u) << log[0];
    EXPECT_FALSE(store.find(2));
}

TEST_F(RecordStoreTest, TextThatIsNoRecordIsSkippedNotFatal) {
    {
        RecordStore store(path, false);
        HandRecord r = sampleRecord(1);
        store.add(r);
    }
    // Digests that match, over texts that are not records of this build.
    for (const char* body : {"not json", "{\"format\":99}", "{\"format\":1,\"mode\":4}", "[]"}) {
        // None of the bodies contains a single quote, so putting quotes around them is enough to
        // make an SQL literal.
        const std::string quoted = std::string("'") + body + "'";
        // The digest is computed from the body itself, so these rows pass that check and have to
        // be turned away by the reading of the text. The id is left out and SQLite assigns it.
        sqlExec(path, "INSERT INTO hand_records (body, digest) VALUES (" + quoted + ", '" +
                          digestOf(body) + "')");
    }
    RecordStore store(path, true, logger());
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_EQ(log.size(), 4u);
    // Four rows are skipped with one log line each, yet all five are counted, since count() does
    // not depend on whether a body can be read.
    EXPECT_EQ(store.count(), 5);
}

TEST_F(RecordStoreTest, AnOldStoreGainsTheRecordsAndKeepsItsKeys) {
    writeOldStore();
    {
        // A read-only store over a file without the records' table counts zero instead of failing.
        // The block ends its life before the writing store is opened.
        RecordStore readOnly(path, true);
        EXPECT_EQ(readOnly.count(), 0) << "reading creates nothing";
        EXPECT_EQ(sqlText(path, "SELECT name FROM sqlite_master WHERE name = 'hand_records'"), "");
    }
    RecordStore store(path, false);
    HandRecord r = sampleRecord(4);
    store.add(r);
    EXPECT_EQ(store.all().size(), 1u);
    expectOldKeys();
}

TEST_F(RecordStoreTest, ANewStoreReadsAsBeforeForABuildWithoutRecords) {
    writeOldStore();
    // Schema and rows are taken as text before any record is added, then compared word for word
    // after twenty adds.
    const std::string progressSchema =
        sqlText(path, "SELECT sql FROM sqlite_master WHERE name = 'progress'");
    const std::string keysBefore = sqlText(path, "SELECT key || '=' || value FROM progress");
    {
        RecordStore store(path, false);
        for (int n = 1; n <= 20; ++n) {
            HandRecord r = sampleRecord(n);
            store.add(r);
        }
    }
    // What an older build looks at is as it was: the progress table, its rows and its schema.
    EXPECT_EQ(sqlText(path, "SELECT sql FROM sqlite_master WHERE name = 'progress'"),
              progressSchema);
    EXPECT_EQ(sqlText(path, "SELECT key || '=' || value FROM progress"), keysBefore);
    // quick_check answers with the single row "ok" when it finds no damage; the newline is the one
    // sqlText adds.
    EXPECT_EQ(sqlText(path, "PRAGMA quick_check"), "ok\n");
    expectOldKeys();
}

TEST_F(RecordStoreTest, AFileThatIsNoDatabaseIsAClearErrorAndLeftAlone) {
    { std::ofstream(path) << "this is not a database, it is a note"; }
    EXPECT_THROW(RecordStore(path, true), std::runtime_error);
    // Opening read-only does not create a missing file, so the constructor throws for it as well.
    EXPECT_THROW(RecordStore((dir / "missing.db").string(), true), std::runtime_error);
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "this is not a database, it is a note");
}

// SQLite itself would call a folder a "disk I/O error" and wait on a FIFO for a writer.
TEST_F(RecordStoreTest, AFolderOrFifoGivenAsTheStoreIsNamedAndLeftAlone) {
    const std::string folder = (dir / "folder").string(), fifo = (dir / "fifo").string();
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path, why;
    } cases[] = {{folder, " is a directory, not a file"}, {fifo, " is not a regular file"}};
    for (const auto& c : cases)
        for (bool readOnly : {true, false}) {
            try {
                RecordStore store(c.path, readOnly);
                // Reached only when the constructor did not throw, which would otherwise let the
                // case pass unnoticed.
                ADD_FAILURE() << c.path << " opened";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()),
                          "progress store " + c.path + c.why + "; left alone");
            }
        }
    EXPECT_TRUE(fs::is_empty(folder));
    // The test's folder must hold just the two entries it made, so a journal or database file
    // created beside them would fail here.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().string());
    // directory_iterator gives entries in no set order. After sorting, "fifo" comes before
    // "folder".
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{fifo, folder}));
}

}  // namespace
}  // namespace hk::records
