/*
 * Runs LogFile against real files in a temporary folder named for the process and the test. One
 * test writes far more than the bound allows over three runs and then looks at what is left on
 * disk; the others cover a path that cannot be opened and the default path taken from the
 * environment.
 */
#include "app/log_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hk::app {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hk_log_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LogFileTest, StaysWithinItsBoundAcrossRunsAndKeepsTheNewestLines) {
    // Nothing creates "state" or its parent beforehand, so open must make the missing folders
    // itself.
    fs::path path = dir / "state" / "hkmahjong.log";
    std::string line(90, 'x');
    for (int run = 0; run < 3; ++run) {
        LogFile log(path.string(), 1000, 2);
        std::string error;
        ASSERT_TRUE(log.open(error)) << error;
        for (int i = 0; i < 40; ++i)
            log.write(line + " " + std::to_string(run) + ":" + std::to_string(i));
    }
    // Three runs of some 4.4 kB each: only the file and its two older ones are left.
    for (const char* name : {"hkmahjong.log", "hkmahjong.log.1", "hkmahjong.log.2"}) {
        ASSERT_TRUE(fs::exists(dir / "state" / name)) << name;
        // A line with its time is some 110 bytes, so the extra 120 lets a file pass the bound by
        // about one line.
        EXPECT_LE(fs::file_size(dir / "state" / name), 1000u + 120) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "state" / "hkmahjong.log.3"));
    std::string newest = readAll(path);
    std::string older = readAll(dir / "state" / "hkmahjong.log.1");
    EXPECT_NE(newest.find(" 2:39\n"), std::string::npos) << newest;
    // The last run alone writes over 4 kB, more than one file holds, so the first older file must
    // have lines of run 2 too.
    EXPECT_NE(older.find(" 2:"), std::string::npos);
    // Each line carries the local time first.
    EXPECT_TRUE(older.size() > 20 && older[4] == '-' && older[13] == ':') << older.substr(0, 30);
}

TEST_F(LogFileTest, SaysWhyItCannotOpen) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "a file where a folder should be";
    LogFile log((dir / "file" / "hkmahjong.log").string());
    std::string error;
    EXPECT_FALSE(log.open(error));
    EXPECT_NE(error.find("cannot write the log file"), std::string::npos) << error;
    log.write("goes nowhere");  // and does not fail
    std::string none;
    EXPECT_FALSE(LogFile("").open(none));
    EXPECT_NE(none.find("XDG_STATE_HOME"), std::string::npos);
}

TEST(LogFilePath, FollowsXdgStateHome) {
    const char* home = std::getenv("HOME");
    // The value is copied because a later setenv may invalidate the pointer getenv returned;
    // afterwards the pointer serves only to tell an unset HOME from a set one.
    std::string saved = home ? home : "";
    ::setenv("XDG_STATE_HOME", "/srv/state", 1);
    EXPECT_EQ(LogFile::defaultPath(), "/srv/state/hkmahjong/hkmahjong.log");
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    ::setenv("HOME", "/home/p", 1);
    // A relative XDG_STATE_HOME is passed over, and the path is built from HOME instead.
    EXPECT_EQ(LogFile::defaultPath(), "/home/p/.local/state/hkmahjong/hkmahjong.log");
    ::unsetenv("XDG_STATE_HOME");
    if (home)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace hk::app
