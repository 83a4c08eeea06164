#include "app/held_store.hpp"

#include <gtest/gtest.h>

#include "platform/store_files.hpp"

namespace hk::app {
namespace {

class HeldStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { SqliteStore(path()).setInt("saveenery", 5); }
    std::string path() const { return dir_ / "progress.db"; }
    // A second look at the file while the game's store is open, as another program takes it.
    static SqliteStore::Options unlocked() {
        SqliteStore::Options options;
        options.lifetimeLock = false;
        return options;
    }
    SqliteStore saved() const { return SqliteStore(path(), unlocked()); }
    int savedEnergy() const { return saved().getInt("saveenery"); }
    storetest::TempDir dir_;
};

TEST_F(HeldStoreTest, WritesAreReadAtOnceAndReachTheFileOnlyWhenReleased) {
    HeldStore store(std::make_unique<SqliteStore>(path()));
    store.setInt("saveenery", 4);
    // The game's own save point, begun and committed while held, lands no sooner.
    store.begin();
    store.setText("savemoney", "900");
    store.commit();
    EXPECT_EQ(store.getInt("saveenery"), 4);
    EXPECT_EQ(store.getText("savemoney"), "900");
    EXPECT_EQ(savedEnergy(), 5);
    store.release();
    EXPECT_EQ(savedEnergy(), 4);
    store.setInt("saveenery", 3);  // after the release a write lands on its own
    EXPECT_EQ(savedEnergy(), 3);
}

TEST_F(HeldStoreTest, AStoreNeverReleasedLeavesTheFileAsItWas) {
    {
        HeldStore store(std::make_unique<SqliteStore>(path()));
        store.setInt("saveenery", 4);
    }
    EXPECT_EQ(savedEnergy(), 5);
}

TEST_F(HeldStoreTest, ASavePointOpenAtTheReleaseLandsWithItsCommit) {
    HeldStore store(std::make_unique<SqliteStore>(path()));
    store.setInt("saveenery", 4);
    store.begin();
    store.setText("savemoney", "900");
    store.release();
    EXPECT_EQ(savedEnergy(), 5);
    store.commit();
    EXPECT_EQ(savedEnergy(), 4);
    EXPECT_EQ(saved().getText("savemoney"), "900");
}

}  // namespace
}  // namespace hk::app
