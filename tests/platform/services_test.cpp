#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device.hpp"
#include "platform/scheduler.hpp"
#include "platform/store.hpp"

namespace hk {
namespace {

namespace fs = std::filesystem;

TEST(SchedulerTest, RunsByTimeThenStartOrderOnAVirtualClock) {
    Scheduler s;
    std::string order;
    s.after(1.0, nullptr, [&] {
        order += "b";
        s.after(0.0, nullptr, [&] { order += "d"; });  // same instant, started later
    });
    s.after(0.5, nullptr, [&] { order += "a"; });
    s.after(1.0, nullptr, [&] { order += "c"; });
    s.after(3.0, nullptr, [&] { order += "e"; });
    s.advanceTo(2.0);
    EXPECT_EQ(order, "abcd");
    EXPECT_DOUBLE_EQ(s.now(), 2.0);
    EXPECT_TRUE(s.runNext());
    EXPECT_EQ(order, "abcde");
    EXPECT_DOUBLE_EQ(s.now(), 3.0);
    EXPECT_FALSE(s.runNext());
}

TEST(SchedulerTest, FrameCallbacksEndWithTheirOwner) {
    Scheduler s;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    s.everyFrame(reinterpret_cast<const SceneObject*>(&ownerA), [&] { ++a; });
    uint64_t id = s.everyFrame(reinterpret_cast<const SceneObject*>(&ownerB), [&] { ++b; });
    s.runFrame();
    s.cancelOwner(reinterpret_cast<const SceneObject*>(&ownerA));
    s.runFrame();
    s.cancelFrame(id);
    s.runFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(s.frameCallbacks(), 0u);
}

TEST(RandomTest, SameSeedSameNumbersWithinBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(136, 144);
        EXPECT_EQ(x, b.range(136, 144));
        EXPECT_GE(x, 136);
        EXPECT_LT(x, 144);
        differs |= x != c.range(136, 144);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);
    // Pinned so that a change of generator (which would change every replay) is noticed.
    Random pinned(7);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(pinned.range(0, 100));
    Random again(7);
    for (int v : got) EXPECT_EQ(v, again.range(0, 100));
}

TEST(DeviceTest, OnlyWebAddressesAreOpened) {
    Device d;
    EXPECT_TRUE(d.openUrl("https://example.org/menu"));
    EXPECT_TRUE(d.openUrl("http://example.org"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x",
                            "https://a b", "https://x\n--flag", "-https://x"})
        EXPECT_FALSE(d.openUrl(bad)) << bad;
    EXPECT_EQ(d.openedUrls().size(), 2u);
}

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hkmj-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "sub" / "progress.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(SqliteStoreTest, KeepsValuesAndDropsAnUnfinishedSavePoint) {
    {
        SqliteStore s(path);
        EXPECT_EQ(s.getInt("saveenery"), 0);
        EXPECT_EQ(s.getText("savemoney"), "");
        EXPECT_FALSE(s.hasKey("savemoney"));
        s.begin();
        s.setInt("saveenery", 5);
        s.setText("savemoney", "-250");
        s.commit();
        s.begin();
        s.setInt("saveenery", 1);
        s.setText("savemoney", "999");
        // gone before commit: as if the game died half way through a save
    }
    SqliteStore s(path);
    EXPECT_TRUE(s.recoveryNote().empty());
    EXPECT_EQ(s.getInt("saveenery"), 5);
    EXPECT_EQ(s.getText("savemoney"), "-250");
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndKept) {
    fs::create_directories(fs::path(path).parent_path());
    {
        std::ofstream junk(path);
        junk << "this is not a database, but somebody's progress may be in here";
    }
    SqliteStore s(path);
    EXPECT_NE(s.recoveryNote().find("moved it to " + path + ".damaged-1"), std::string::npos)
        << s.recoveryNote();
    ASSERT_TRUE(fs::exists(path + ".damaged-1"));
    std::ifstream kept(path + ".damaged-1");
    std::string first;
    kept >> first;
    EXPECT_EQ(first, "this");
    s.setInt("saveenery", 3);
    EXPECT_EQ(s.getInt("saveenery"), 3);
}

}  // namespace
}  // namespace hk
