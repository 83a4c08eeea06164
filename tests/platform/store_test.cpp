/*
 * Checks SqliteStore from the outside: what it reports for each state its file can be in, and what
 * the file holds after saves that fail. The opening tests prepare a folder, open the store, write
 * one value, and then compare the result with the files on disk. The saving tests use a second
 * connection to block or refuse writes, then read the fifteen keys directly to see that a save
 * point went in whole or not at all. Cases that depend on permission bits run in a forked child
 * when the tests run as root.
 */
#include "platform/store.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "store_files.hpp"

namespace hk {
namespace {

using namespace storetest;

// One number serves as both user and group id, in the child's setgid and setuid and in chown.
constexpr uid_t kNobody = 65534;

// Short waits for a lock, so the cases where another connection holds the file end in a fraction
// of a second.
SqliteStore::Options quick() {
    SqliteStore::Options o;
    o.openBusySeconds = 0.2;
    o.writeBusySeconds = 0.05;
    return o;
}

// The fifteen keys of a save point, every one holding `n`.
void writeSave(KeyValueStore& s, int n) {
    // The keys between begin and commit form one save point. Money is stored as text and the rest
    // as integers, but both read back as the same characters, 5 as "5", so a whole save shows a
    // single value.
    s.begin();
    s.setInt("saveenery", n);
    s.setText("savemoney", std::to_string(n));
    for (const char* k :
         {"savehasbreadornot", "savehasbagornot", "savehasshoeornot", "savecanget1400ornot",
          "saveluckdrawi", "saveluckdrawdatei", "savemorfi", "savetool1", "savetool2", "savetool3",
          "savetool4", "savetool5", "savetool6"})
        s.setInt(k, n);
    s.commit();
}

// The store is closed on return. A case that needs the file held has to open it again and keep
// that second object alive.
void makeStore(const std::string& path, const std::string& money) {
    SqliteStore::Options o = quick();
    o.lifetimeLock = false;
    SqliteStore s(path, o);
    s.setText("savemoney", money);
}

// What an open shows, gathered where it ran.
struct Seen {
    // Stays -1 when a child sent back no report.
    int opening = -1;
    bool saving = false;
    std::string money, note;
};

// Braced initializers run left to right, and the money is read before the write below, so Seen
// shows what the open loaded and not the 777.
Seen openAndWrite(const std::string& path) {
    SqliteStore s(path, quick());
    Seen seen{int(s.opening()), s.saving(), s.getText("savemoney"), s.openNote()};
    // Never throws; a store that does not save keeps the value in memory.
    s.setText("savemoney", "777");
    if (s.getText("savemoney") != "777") seen.note = "write lost in memory";
    return seen;
}

// Root writes through any permission bits: the read-only cases run as nobody.
Seen openAsNobody(const std::string& path) {
    if (::geteuid() != 0) return openAndWrite(path);
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t child = ::fork();
    // The child leaves through _exit on each path, so no destructors run there. A normal return
    // would unwind into the test and remove the folder the parent is still using.
    if (child == 0) {
        ::close(fds[0]);
        // The group has to change first: once the user id is no longer root, setgid would be
        // refused.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        Seen s = openAndWrite(path);
        // Four fields parted by newlines, for example "1", "0", "500" and the note. The note comes
        // last because it is free text, and the parent takes everything after the third newline as
        // the note, even if it holds more newlines.
        std::string out = std::to_string(s.opening) + "\n" + (s.saving ? "1" : "0") + "\n" +
                          s.money + "\n" + s.note;
        if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string in;
    char buf[512];
    // Reads until the end of the pipe, which comes only when no write end is open. That is why the
    // parent closed its own copy first; otherwise this would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) in.append(buf, size_t(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    Seen s;
    size_t a = in.find('\n'), b = in.find('\n', a + 1), c = in.find('\n', b + 1);
    // A child that ended before writing leaves the text empty, so no newline is found and the
    // caller gets a Seen with its defaults.
    if (c == std::string::npos) return s;
    s.opening = std::atoi(in.substr(0, a).c_str());
    s.saving = in[a + 1] == '1';
    s.money = in.substr(b + 1, c - b - 1);
    s.note = in.substr(c + 1);
    return s;
}

// Root made these files, so without this the child would be kept out by ownership alone. With
// nobody as the owner, only the permission bits a case sets decide what can be written. Without
// root the files already belong to the user running the test.
void giveToNobody(const fs::path& dir) {
    if (::geteuid() != 0) return;
    ::chown(dir.c_str(), kNobody, kNobody);
    for (auto& e : fs::recursive_directory_iterator(dir))
        ::lchown(e.path().c_str(), kNobody, kNobody);
}

// The folder's files without the empty lock file a store leaves beside itself.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    auto files = snapshot(dir);
    // Only empty lock files are left out. One with contents, or any other extra file, still shows
    // up as a difference.
    std::erase_if(files,
                  [](const auto& f) { return f.first.ends_with(".lock") && f.second.empty(); });
    return files;
}

// A store whose key index page is overwritten: the file opens and its table still reads.
std::string storeWithDamagedPage(const std::string& file) {
    {
        // The inner block closes the store before the file is read back as bytes.
        SqliteStore s(file, quick());
        s.begin();
        for (int i = 0; i < 40; ++i) s.setInt("savetool" + std::to_string(i), i);
        s.commit();
    }
    std::string bytes = readAll(file);
    // Bytes 0 to 8199 stay as they were and everything after them is overwritten, so the header at
    // the start still looks like a good database.
    for (size_t i = 8192 + 8; i < bytes.size(); ++i) bytes[i] = '\x5a';
    return bytes;
}

std::string strangersDatabase(const std::string& file) {
    {
        // A valid SQLite file with a table of the right name but without the key and value
        // columns. Neither the header nor the table name tells it apart from a store; its columns
        // do.
        RawDatabase db(file);
        db.exec("CREATE TABLE progress (player, level, score)");
        db.exec("INSERT INTO progress VALUES ('me', 3, 100)");
    }
    return readAll(file);
}

TEST(StoreOpenTest, EveryWayTheFileCanBeFoundHasItsOutcomeAndKeepsItsFiles) {
    struct Case {
        const char* what;
        // Prepares the folder; returns the store path and whatever must stay alive meanwhile.
        std::function<std::string(TempDir&, std::shared_ptr<void>&)> setUp;
        StoreOpening outcome;
        const char* note;   // part of the log line
        const char* money;  // what the open loaded
        bool unprivileged = false;
    };
    const Case cases[] = {
        {"healthy",
         [](TempDir& t, auto&) {
             makeStore(t / "p.db", "500");
             return t / "p.db";
         },
         StoreOpening::saving, "", "500"},
        {"new, folders missing", [](TempDir& t, auto&) { return t / "a/b/p.db"; },
         StoreOpening::saving, "", ""},
        {"busy",
         [](TempDir& t, std::shared_ptr<void>& hold) {
             makeStore(t / "p.db", "500");
             auto db = std::make_shared<RawDatabase>(t / "p.db");
             // An exclusive lock keeps readers out as well in the default journal mode, so this
             // case expects no money loaded, while the read-only cases still load 500.
             db->exec("BEGIN EXCLUSIVE");
             // A shared_ptr<void> keeps the deleter of the type it was made from, so one holder
             // can carry either a RawDatabase or a SqliteStore and still close it properly.
             hold = db;
             return t / "p.db";
         },
         StoreOpening::busy, "in use by another program", ""},
        {"second copy",
         [](TempDir& t, std::shared_ptr<void>& hold) {
             makeStore(t / "p.db", "500");
             // The first copy must stay open during the second open. It uses quick() as it is,
             // without turning lifetimeLock off as makeStore does.
             hold = std::make_shared<SqliteStore>(t / "p.db", quick());
             return t / "p.db";
         },
         StoreOpening::secondCopy, "in use by another copy of the game", ""},
        {"read-only file",
         [](TempDir& t, auto&) {
             makeStore(t / "p.db", "500");
             giveToNobody(t.dir);
             fs::permissions(t / "p.db", fs::perms::owner_read | fs::perms::group_read);
             return t / "p.db";
         },
         StoreOpening::readOnly, "the file is read-only", "500", true},
        {"read-only folder",
         [](TempDir& t, auto&) {
             fs::create_directories(t / "ro");
             makeStore(t / "ro/p.db", "500");
             giveToNobody(t.dir);
             // Read and execute without write: the file can still be reached and read, but nothing
             // can be created beside it, such as the journal SQLite needs for a write.
             fs::permissions(t / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
             return t / "ro/p.db";
         },
         StoreOpening::readOnly, "the folder is read-only", "500", true},
        {"directory",
         [](TempDir& t, auto&) {
             fs::create_directories(t / "p.db/inside");
             return t / "p.db";
         },
         StoreOpening::notAFile, "is a directory", ""},
        {"FIFO",
         [](TempDir& t, auto&) {
             ::mkfifo((t / "p.db").c_str(), 0644);
             return t / "p.db";
         },
         StoreOpening::notAFile, "is a FIFO", ""},
        {"device", [](TempDir&, auto&) { return std::string("/dev/null"); }, StoreOpening::notAFile,
         "is a device", ""},
        {"parent is a file",
         [](TempDir& t, auto&) {
             writeAll(t / "f", "a file, not a folder");
             return t / "f/p.db";
         },
         StoreOpening::noFolder, "cannot be made", ""},
        {"300-character folder name",
         [](TempDir& t, auto&) { return t / (std::string(300, 'x') + "/p.db"); },
         StoreOpening::noFolder, "cannot be made", ""},
        {"folder under a read-only parent",
         [](TempDir& t, auto&) {
             fs::create_directories(t / "ro");
             giveToNobody(t.dir);
             fs::permissions(t / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
             return t / "ro/new/p.db";
         },
         StoreOpening::noFolder, "cannot be made", "", true},
    };
    for (const Case& c : cases) {
        TempDir t;
        std::shared_ptr<void> hold;
        const std::string path = c.setUp(t, hold);
        // Taken after setUp, so it includes what the case prepared and any holder's files, but
        // nothing done by the open being tested.
        const auto before = filesOf(t.dir);
        const Seen seen = c.unprivileged ? openAsNobody(path) : openAndWrite(path);
        EXPECT_EQ(seen.opening, int(c.outcome)) << c.what << ": " << seen.note;
        EXPECT_NE(seen.note.find(c.note), std::string::npos) << c.what << ": " << seen.note;
        EXPECT_EQ(seen.money, c.money) << c.what;
        const bool saves = c.outcome == StoreOpening::saving;
        EXPECT_EQ(seen.saving, saves) << c.what;
        hold.reset();
        if (saves) {
            // openAndWrite has closed its store by now, so a 777 found by a separate connection
            // comes from the file and not from the store's memory.
            RawDatabase db(path);
            EXPECT_EQ(db.value("savemoney"), "777") << c.what;
        } else {
            EXPECT_EQ(filesOf(t.dir), before) << c.what << ": the files must stay as they were";
        }
    }
    // The device lies outside the temp folder, where the snapshots can't see it, so traces beside
    // it are looked for by name.
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
    EXPECT_FALSE(fs::exists("/dev/null.damaged-1"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(StoreOpenTest, ADamagedFileIsMovedAsideWithItsJournalAndAFreshStoreSaves) {
    TempDir t;
    const std::string path = t / "p.db";
    const struct {
        const char* what;
        std::string bytes;
        std::string journal;
    } cases[] = {
        {"text", "this is not a database, but somebody's progress may be in here", ""},
        {"cut header", std::string("SQLite format 3\0", 16) + std::string(200, '\x01'),
         "a journal that belongs to the damaged file"},
        {"damaged page", storeWithDamagedPage(t / "scratch1.db"), ""},
        {"a stranger's database", strangersDatabase(t / "scratch2.db"), ""},
    };
    // The count runs across the cases because files moved aside stay in the folder: the first
    // becomes .damaged-1, and the second must take .damaged-2 instead of replacing it.
    int n = 0;
    for (const auto& c : cases) {
        writeAll(path, c.bytes);
        // SQLite pairs a journal with a database by file name. One left behind could be played
        // back into the fresh store, so it has to move along with the file it belongs to.
        if (!c.journal.empty()) writeAll(path + "-journal", c.journal);
        const std::string aside = path + ".damaged-" + std::to_string(++n);
        {
            SqliteStore s(path, quick());
            EXPECT_EQ(s.opening(), StoreOpening::movedAside) << c.what;
            EXPECT_NE(s.openNote().find("moved it to " + aside), std::string::npos)
                << c.what << ": " << s.openNote();
            EXPECT_TRUE(s.saving()) << c.what;
            EXPECT_EQ(s.getText("savemoney"), "") << c.what;
            s.setText("savemoney", "42");
        }
        EXPECT_EQ(readAll(aside), c.bytes) << c.what << ": kept as it was, never deleted";
        EXPECT_EQ(fs::exists(aside + "-journal"), !c.journal.empty()) << c.what;
        if (!c.journal.empty()) {
            EXPECT_EQ(readAll(aside + "-journal"), c.journal);
        }
        EXPECT_FALSE(fs::exists(path + "-journal")) << c.what;
        // The damage is dealt with once: this second open finds an ordinary store and reports
        // saving. The first store was closed by its block, or this one would count as a second
        // copy.
        SqliteStore reopened(path, quick());
        EXPECT_EQ(reopened.opening(), StoreOpening::saving) << reopened.openNote();
        EXPECT_EQ(reopened.getText("savemoney"), "42");
    }
}

// Every key of the fifteen as the file holds it.
std::set<std::string> savedValues(const std::string& path) {
    RawDatabase db(path);
    // Equal values fall together in the set, so a whole save gives one element. A mix of saves 1
    // and 2 gives two, and a missing key adds an empty string.
    std::set<std::string> seen;
    for (const char* k :
         {"saveenery", "savemoney", "savehasbreadornot", "savehasbagornot", "savehasshoeornot",
          "savecanget1400ornot", "saveluckdrawi", "saveluckdrawdatei", "savemorfi", "savetool1",
          "savetool2", "savetool3", "savetool4", "savetool5", "savetool6"})
        seen.insert(db.value(k));
    return seen;
}

TEST(StoreSaveTest, ASavePointThatCannotBeginWritesNothingAndIsWrittenWholeLater) {
    TempDir t;
    const std::string path = t / "p.db";
    SqliteStore s(path, quick());
    writeSave(s, 1);
    {
        RawDatabase other(path);
        // Takes the write lock while nothing has been changed yet, so the store's save point is
        // refused at its start and not part way through.
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        writeSave(s, 2);  // must not throw
        EXPECT_NE(s.writeProblem().find("cannot begin"), std::string::npos) << s.writeProblem();
        EXPECT_TRUE(s.unsaved());
        EXPECT_EQ(s.getText("savemoney"), "2");  // kept in memory
        EXPECT_FALSE(s.flush());
        other.exec("ROLLBACK");
        EXPECT_EQ(savedValues(path), std::set<std::string>{"1"});
    }
    // The waiting save point goes out without being set again, and the file passes from fifteen 1s
    // to fifteen 2s.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.unsaved());
    EXPECT_EQ(s.writeProblem(), "");
    EXPECT_EQ(savedValues(path), std::set<std::string>{"2"});
}

TEST(StoreSaveTest, ASavePointThatFailsHalfWayIsRolledBackAndRetriedWhole) {
    TempDir t;
    const std::string path = t / "p.db";
    SqliteStore s(path, quick());
    writeSave(s, 1);
    RawDatabase other(path);
    // A write refused after some keys of the save point went in.
    ASSERT_TRUE(
        other.exec("CREATE TRIGGER refuse BEFORE INSERT ON progress WHEN NEW.key = 'savetool4' "
                   "BEGIN SELECT RAISE(ABORT, 'disk full, say'); END"));
    // In writeSave's order twelve keys come before savetool4, so the refusal finds a transaction
    // already partly filled. The file must still show only 1s afterwards, which takes a rollback
    // of those rows.
    writeSave(s, 2);
    EXPECT_NE(s.writeProblem().find("savetool4"), std::string::npos) << s.writeProblem();
    EXPECT_EQ(savedValues(path), std::set<std::string>{"1"});
    writeSave(s, 3);  // the next save point is refused whole as well
    EXPECT_EQ(savedValues(path), std::set<std::string>{"1"});
    ASSERT_TRUE(other.exec("DROP TRIGGER refuse"));
    // This call sets one key, yet all fifteen must read 3. The other fourteen come from the
    // refused save point 3, whose values replaced those of save point 2 while both waited.
    s.setInt("saveenery", 3);  // a single-key write carries what waited with it
    EXPECT_FALSE(s.unsaved());
    EXPECT_EQ(savedValues(path), std::set<std::string>{"3"});
}

TEST(StoreSaveTest, ASavePointLeftUnfinishedIsDroppedWhole) {
    TempDir t;
    const std::string path = t / "p.db";
    {
        SqliteStore s(path, quick());
        writeSave(s, 5);
        s.begin();
        s.setInt("saveenery", 1);
        s.setText("savemoney", "999");
        // gone before commit: as if the game died half way through a save
    }
    // The destructor must neither commit nor flush the two values set after begin; either one
    // would put a 1 or a 999 among the 5s.
    EXPECT_EQ(savedValues(path), std::set<std::string>{"5"});
    SqliteStore s(path, quick());
    EXPECT_EQ(s.openNote(), "");
    EXPECT_EQ(s.getInt("saveenery"), 5);
    EXPECT_EQ(s.getText("savemoney"), "5");
}

TEST(StoreSaveTest, NumbersBeyondAnIntReadAsTheNearestInt) {
    TempDir t;
    const std::string path = t / "p.db";
    makeStore(path, "1");
    {
        RawDatabase db(path);
        // There is no column list, so these rows go in only while progress has exactly two
        // columns, in the order key, value.
        db.exec(
            "INSERT INTO progress VALUES ('big', 99999999999), ('small', -99999999999), "
            "('real', 2.5), ('blob', x'00ff')");
    }
    SqliteStore s(path, quick());
    // 99999999999 is above the largest int, 2147483647, and is held at that limit. Cutting it to
    // 32 bits would give an unrelated number instead.
    EXPECT_EQ(s.getInt("big"), INT_MAX);
    EXPECT_EQ(s.getInt("small"), INT_MIN);
    // A stored real is not rounded or cut to 2 but read as 0, and a blob counts as no key at all.
    EXPECT_EQ(s.getInt("real"), 0);
    EXPECT_FALSE(s.hasKey("blob"));
}

TEST(SqliteStorePathTest, TheDefaultPathFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(SqliteStore::defaultPath(), "/data/me/hkmahjong/progress.db");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    // The relative value is ignored and the path comes from HOME, or from the current folder when
    // HOME is not set.
    EXPECT_EQ(SqliteStore::defaultPath(),
              std::string(home ? home : ".") + "/.local/share/hkmahjong/progress.db");
    // Puts back the copy made at the start, or removes the variable if there was none, so later
    // tests in this process see the environment they began with.
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hk
