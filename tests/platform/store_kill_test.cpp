// Save points written by a process killed at random moments, with and without another process
// holding the store's lock meanwhile: the file must always hold one whole save, never a mix.
// HKMJ_KILL_ROUNDS sets the number of kills (scripts/store-kill-test.sh runs many more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "platform/store.hpp"
#include "store_files.hpp"

namespace hk {
namespace {

using namespace storetest;

const char* const kSaveKeys[] = {"saveenery",       "savemoney",         "savehasbreadornot",
                                 "savehasbagornot", "savehasshoeornot",  "savecanget1400ornot",
                                 "saveluckdrawi",   "saveluckdrawdatei", "savemorfi",
                                 "savetool1",       "savetool2",         "savetool3",
                                 "savetool4",       "savetool5",         "savetool6"};

void writeSave(KeyValueStore& s, int n) {
    s.begin();
    for (const char* k : kSaveKeys) {
        if (std::string_view(k) == "savemoney")
            s.setText(k, std::to_string(n));
        else
            s.setInt(k, n);
    }
    s.commit();
}

// Writes save points 1, 2, 3, ... after the one the file holds, until it is killed.
[[noreturn]] void writeForever(const std::string& path) {
    SqliteStore::Options o;
    o.writeBusySeconds = 0.01;
    SqliteStore s(path, o);
    for (int n = std::atoi(s.getText("savemoney").c_str()) + 1;; ++n) writeSave(s, n);
}

// Takes the store's write lock for a few milliseconds at a time, until it is killed.
[[noreturn]] void holdLockOnAndOff(const std::string& path, unsigned seed) {
    std::minstd_rand random(seed);
    RawDatabase db(path);
    for (;;) {
        if (db.exec("BEGIN IMMEDIATE")) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
            db.exec("ROLLBACK");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 10000));
    }
}

pid_t spawn(const std::function<void()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    return child;
}

void killAndWait(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

struct Tally {
    int kills = 0, torn = 0, backwards = 0;
};

TEST(StoreKillTest, AKilledWriterLeavesAWholeOldOrAWholeNewSave) {
    const char* asked = std::getenv("HKMJ_KILL_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 300;
    TempDir t;
    const std::string path = t / "p.db";
    std::mt19937 random(20260101);
    Tally plain, contended;
    int last = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool contention = round % 2 == 1;
        pid_t holder = contention ? spawn([&] { holdLockOnAndOff(path, random()); }) : 0;
        pid_t writer = spawn([&] { writeForever(path); });
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 25000));
        killAndWait(writer);
        if (holder) killAndWait(holder);

        Tally& tally = contention ? contended : plain;
        ++tally.kills;
        SqliteStore::Options o;
        o.lifetimeLock = false;
        SqliteStore s(path, o);
        ASSERT_EQ(s.opening(), StoreOpening::saving) << s.openNote();
        std::set<std::string> values;
        for (const char* k : kSaveKeys) values.insert(s.getText(k));
        if (values.size() != 1) {
            ++tally.torn;
            continue;
        }
        const int now = std::atoi(values.begin()->c_str());
        if (now < last) ++tally.backwards;
        last = now;
    }
    std::cout << "kills without contention " << plain.kills << ", torn " << plain.torn
              << "; with a lock held on and off " << contended.kills << ", torn " << contended.torn
              << "; last save point " << last << "\n";
    EXPECT_EQ(plain.torn + contended.torn, 0);
    EXPECT_EQ(plain.backwards + contended.backwards, 0);
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace hk
