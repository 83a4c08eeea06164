#include <gtest/gtest.h>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"

namespace hk {
namespace {

constexpr const char* kBoot = R"({"objects": [
    {"name": "AllGameData", "behaviours": ["Allgamedatanodestory"]}]})";

// A runtime whose store holds `keys` before the progress object starts.
struct Game {
    explicit Game(const std::map<std::string, std::string>& keys = {}) : rt(options(keys)) {
        registerProgressBehaviours(rt.registry());
        rt.scenes().loadFromText("0", kBoot);
        data = rt.scene().find("AllGameData")->get<Allgamedatanodestory>();
    }
    static Runtime::Options options(const std::map<std::string, std::string>& keys) {
        Runtime::Options o;
        o.sceneDir = "/nonexistent";
        auto store = std::make_unique<MemoryStore>();
        for (auto& [k, v] : keys) {
            if (k == "savemoney")
                store->setText(k, v);
            else
                store->setInt(k, std::stoi(v));
        }
        o.store = std::move(store);
        return o;
    }
    Runtime rt;
    Allgamedatanodestory* data = nullptr;
};

TEST(ProgressTest, AnEmptyStoreIsANewGame) {
    Game g;
    auto& d = *g.data;
    EXPECT_EQ(d.money, 10000);
    EXPECT_EQ(d.enery, 8);
    EXPECT_EQ(d.morf, 1);
    EXPECT_EQ(d.fpstarget, 20);
    EXPECT_EQ(d.luckdrawi, -1);
    EXPECT_EQ(d.firstplay, 0);
    EXPECT_EQ(d.locationi, 1);
    EXPECT_EQ(d.alltools, Allgamedatanodestory::kBaseTools);
    EXPECT_EQ(g.rt.device().targetFrameRate, 20);
}

TEST(ProgressTest, LoadsStoredValuesInOrderAndStopsAtADamagedMoneyText) {
    struct Case {
        std::map<std::string, std::string> keys;
        int64_t money;
        int enery, fpstarget, firstplay, tool3, bread;
    } cases[] = {
        {{{"savemoney", "-250"},
          {"saveenery", "3"},
          {"savefpstarget", "30"},
          {"savefirstplay", "100"},
          {"savetool3", "7"},
          {"savehasbreadornot", "1"}},
         -250,
         3,
         30,
         100,
         7,
         1},
        // Only 100 counts as "played before"; a missing frame-rate key reads 0.
        {{{"savemoney", "5"}, {"savefirstplay", "7"}}, 5, 0, 0, 0, 0, 0},
        // The energy was read before the money text failed; the rest keeps its defaults.
        {{{"savemoney", "12abc"},
          {"saveenery", "2"},
          {"savetool3", "7"},
          {"savefirstplay", "100"},
          {"savehasbreadornot", "1"}},
         10000,
         2,
         20,
         0,
         0,
         0},
        {{{"savemoney", "99999999999999999999"}, {"saveenery", "4"}}, 10000, 4, 20, 0, 0, 0},
    };
    for (auto& c : cases) {
        Game g(c.keys);
        auto& d = *g.data;
        EXPECT_EQ(d.money, c.money);
        EXPECT_EQ(d.enery, c.enery);
        EXPECT_EQ(d.fpstarget, c.fpstarget);
        EXPECT_EQ(d.firstplay, c.firstplay);
        EXPECT_EQ(d.alltools[2][2], c.tool3);
        EXPECT_EQ(d.hasbreadornot, c.bread);
        EXPECT_EQ(d.played30, 0);
    }
}

TEST(ProgressTest, TheBagDoublesCapacitiesAgainAfterARestart) {
    Game g({{"savemoney", "100"}, {"savehasbagornot", "1"}});
    std::array<int, 6> caps{};
    for (int i = 0; i < 6; ++i) caps[i] = g.data->alltools[i][3];
    EXPECT_EQ(caps, (std::array<int, 6>{8, 8, 32, 32, 40, 16}));
}

TEST(ProgressTest, ASavePointWritesItsFifteenKeysAndNothingElse) {
    Game g;
    auto& d = *g.data;
    d.money = -42;
    d.enery = 5;
    d.fpstarget = 30;
    d.firstplay = 100;
    d.alltools[5][2] = 2;
    d.savepoint();
    KeyValueStore& s = g.rt.store();
    EXPECT_EQ(s.getText("savemoney"), "-42");
    EXPECT_EQ(s.getInt("saveenery"), 5);
    EXPECT_EQ(s.getInt("savetool6"), 2);
    EXPECT_TRUE(s.hasKey("saveluckdrawdatei"));
    for (const char* never : {"savefpstarget", "savefirstplay", "saveachievementi"})
        EXPECT_FALSE(s.hasKey(never)) << never;

    Game again({{"savemoney", s.getText("savemoney")}, {"saveenery", "5"}, {"savetool6", "2"}});
    EXPECT_EQ(again.data->money, -42);
    EXPECT_EQ(again.data->alltools[5][2], 2);
}

TEST(ProgressTest, PlayTimerRunsOnAcrossScenesForTwentyMinutes) {
    Game g;
    g.rt.advance(600);
    g.rt.scenes().loadFromText("1", R"({"objects": [{"name": "Table"}]})");
    ASSERT_EQ(g.rt.scene().find("AllGameData")->get<Allgamedatanodestory>(), g.data);
    g.rt.advance(599.9);
    EXPECT_EQ(g.data->played30, 0);
    g.rt.advance(0.1);
    EXPECT_EQ(g.data->played30, 1);
}

}  // namespace
}  // namespace hk
