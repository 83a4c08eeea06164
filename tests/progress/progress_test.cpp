/*
 * Checks how the player's progress is loaded from a key-value store, kept through scene changes
 * and written back. Each test builds a Game, which fills an in-memory store, loads a small scene
 * from JSON text and keeps a pointer to the progress behaviour found there. The store has to be
 * filled first, because the stored values are read while that scene loads. From there the tests
 * read or set the behaviour's fields directly, move time with advance(), and watch the device, the
 * log, the scheduler or a recording store for the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"

namespace hk {
namespace {

// Also loaded a second time by the test that returns to the first scene, where it names an
// AllGameData object that already exists.
constexpr const char* kBoot = R"({"objects": [
    {"name": "AllGameData", "behaviours": ["Allgamedatanodestory"]}]})";

// A runtime whose store holds `keys` before the progress object starts.
struct Game {
    // The store is complete before the runtime exists, since options(keys) runs in the
    // initialiser. Registration comes before loading because the scene text refers to the
    // behaviour by its string name.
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
            // Money is the one value stored as text, so it can be damaged or exceed an int in a
            // test. The other values pass through std::stoi, which throws if the text does not
            // begin with a number that fits an int.
            if (k == "savemoney")
                store->setText(k, v);
            else
                store->setInt(k, std::stoi(v));
        }
        o.store = std::move(store);
        return o;
    }
    Runtime rt;
    // Not owned here: it points into the runtime's scene, so it must not be used after this Game
    // is gone.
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

// When savemoney is present, an integer key that is missing reads as 0 and not as the new-game
// value: the second case stores no energy and expects 0, while an empty store gives 8. Damaged
// money text ends the load, so fields read after it keep their new-game values, such as 10000 for
// money and 20 for the frame rate.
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
        // Row 2 is item 3, as rows count from 0 and the keys from 1. Column 2 holds the count
        // carried and column 3 the capacity.
        EXPECT_EQ(d.alltools[2][2], c.tool3);
        EXPECT_EQ(d.hasbreadornot, c.bread);
        EXPECT_EQ(d.played30, 0);
    }
}

// Money is held within plus or minus 10^15, energy within 0 to 8, an item count within 0 to its
// capacity, and a negative coupon day becomes 0. The case with the bag stores 16 of item 6, whose
// plain capacity is 8. It passes unchanged only if the bag's doubling is applied before the counts
// are checked.
TEST(ProgressTest, StoredValuesBeyondTheGamesLimitsAreBroughtBackWithALogLine) {
    const struct {
        const char* name;
        std::map<std::string, std::string> keys;
        int64_t money;
        int enery, tool1, tool6, day;
        const char* logged;  // "" when nothing is out of range
    } cases[] = {
        {"money near the 64-bit limit",
         {{"savemoney", "9223372036854775000"}},
         1'000'000'000'000'000,
         0,
         0,
         0,
         0,
         "stored money 9223372036854775000"},
        {"debt near the 64-bit limit",
         {{"savemoney", "-9223372036854775000"}},
         -1'000'000'000'000'000,
         0,
         0,
         0,
         0,
         "stored money -9223372036854775000"},
        {"money at the bound",
         {{"savemoney", "1000000000000000"}},
         1'000'000'000'000'000,
         0,
         0,
         0,
         0,
         ""},
        {"energy", {{"savemoney", "5"}, {"saveenery", "90"}}, 5, 8, 0, 0, 0, "stored energy 90"},
        {"negative energy",
         {{"savemoney", "5"}, {"saveenery", "-3"}},
         5,
         0,
         0,
         0,
         0,
         "stored energy -3"},
        {"items beyond capacity",
         {{"savemoney", "5"}, {"savetool1", "2000000000"}},
         5,
         0,
         4,
         0,
         0,
         "stored count of item 1 2000000000"},
        {"negative items",
         {{"savemoney", "5"}, {"savetool6", "-1"}},
         5,
         0,
         0,
         0,
         0,
         "stored count of item 6 -1"},
        {"the bag's capacity",
         {{"savemoney", "5"}, {"savehasbagornot", "1"}, {"savetool6", "16"}},
         5,
         0,
         0,
         16,
         0,
         ""},
        {"coupon day",
         {{"savemoney", "5"}, {"saveluckdrawdatei", "-8"}},
         5,
         0,
         0,
         0,
         0,
         "stored coupon day -8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.keys);
        const auto& d = *g.data;
        EXPECT_EQ(d.money, c.money);
        EXPECT_EQ(d.enery, c.enery);
        EXPECT_EQ(d.alltools[0][2], c.tool1);
        EXPECT_EQ(d.alltools[5][2], c.tool6);
        EXPECT_EQ(d.lasttimedrawdate, c.day);
        const auto& log = g.rt.device().logLines();
        // The test on *c.logged is needed because find("") succeeds on any string, so an empty
        // expectation would count as found as soon as anything was logged.
        const bool found = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return *c.logged && l.find(c.logged) != std::string::npos;
        });
        EXPECT_EQ(found, *c.logged != 0);
        // A value exactly at its limit must leave the log entirely empty, not merely lack one
        // message.
        if (!*c.logged) {
            EXPECT_TRUE(log.empty());
        }
    }
}

std::array<int, 6> capacities(const Allgamedatanodestory& d) {
    std::array<int, 6> caps{};
    for (int i = 0; i < 6; ++i) caps[i] = d.alltools[i][3];
    return caps;
}

// Capacities are not among the saved keys. A restart gets them back by doubling the base values
// when the stored bag flag is 1, so item 1 goes from 4 to 8 in both games and never to 16.
TEST(ProgressTest, TheBagDoublesCapacitiesOnceAndAgainAfterARestart) {
    Game g({{"savemoney", "100"}, {"saveenery", "8"}});
    EXPECT_EQ(capacities(*g.data), (std::array<int, 6>{4, 4, 16, 16, 20, 8}));
    g.data->hasbagornot = 1;
    g.data->updatebag();
    EXPECT_EQ(capacities(*g.data), (std::array<int, 6>{8, 8, 32, 32, 40, 16}));
    Game restarted({{"savemoney", "100"}, {"savehasbagornot", "1"}});
    EXPECT_EQ(capacities(*restarted.data), (std::array<int, 6>{8, 8, 32, 32, 40, 16}));
}

// Remembers every write and transaction mark, in order.
class RecordingStore : public MemoryStore {
  public:
    // Each write is noted and then passed on to MemoryStore, so the saved values can still be read
    // back afterwards.
    void setInt(const std::string& key, int value) override {
        writes.push_back(key + "=" + std::to_string(value));
        MemoryStore::setInt(key, value);
    }
    void setText(const std::string& key, const std::string& value) override {
        // The quotes set text writes apart from integer ones, so money saved through setInt by
        // mistake would show up as a different entry.
        writes.push_back(key + "=\"" + value + "\"");
        MemoryStore::setText(key, value);
    }
    void begin() override { writes.push_back("begin"); }
    void commit() override { writes.push_back("commit"); }
    std::vector<std::string> writes;
};

// The fields get values unlike their defaults, so that a skipped field shows in the list. The
// frame rate, firstplay and achievementi are changed too, yet do not appear among the expected
// writes: a save point leaves them out.
TEST(ProgressTest, ASavePointWritesItsFifteenKeysInOrderAsOneTransaction) {
    Game g;
    auto& d = *g.data;
    d.money = -42;
    d.enery = 5;
    d.hasbreadornot = 1;
    d.hasbagornot = 1;
    d.hasshoeornot = 1;
    d.canget1400ornot = 1;
    d.luckdrawi = 17;
    d.lasttimedrawdate = 11700;
    d.morf = 0;
    d.fpstarget = 30;
    d.firstplay = 100;
    d.achievementi = 20;
    // Counts 1 to 6 differ from item to item, so two swapped keys would be noticed.
    for (int i = 0; i < 6; ++i) d.alltools[i][2] = i + 1;
    RecordingStore s;
    d.savePoint(s);
    EXPECT_EQ(s.writes, (std::vector<std::string>{
                            "begin", "saveenery=5", "savemoney=\"-42\"", "savehasbreadornot=1",
                            "savehasbagornot=1", "savehasshoeornot=1", "savecanget1400ornot=1",
                            "saveluckdrawi=17", "saveluckdrawdatei=11700", "savemorfi=0",
                            "savetool1=1", "savetool2=2", "savetool3=3", "savetool4=4",
                            "savetool5=5", "savetool6=6", "commit"}));

    // The saved money text goes through a real load. Six of item 6 fit its capacity of 8 without
    // the bag, so the count is not cut down.
    Game again({{"savemoney", s.getText("savemoney")}, {"saveenery", "5"}, {"savetool6", "6"}});
    EXPECT_EQ(again.data->money, -42);
    EXPECT_EQ(again.data->alltools[5][2], 6);
}

// Loading changes only the field. The device stays at 20 until settargetfps() passes the stored 30
// on.
TEST(ProgressTest, TheFrameRateTargetIsTheOneHeldAtCreationUntilItIsApplied) {
    Game g({{"savemoney", "100"}, {"savefpstarget", "30"}});
    EXPECT_EQ(g.data->fpstarget, 30);
    EXPECT_EQ(g.rt.device().targetFrameRate, 20);
    g.data->settargetfps();
    EXPECT_EQ(g.rt.device().targetFrameRate, 30);
}

// The first 600 and the next 599.9 seconds make 1199.9, just short of the 1200 at which the flag
// is set. The scene loaded in between has no AllGameData of its own, so finding the same pointer
// there shows that the object was carried over.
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

// The unsaved money and mode would be lost if the second boot scene replaced the object. A
// duplicate that had started up before being dropped would leave a second timer pending.
TEST(ProgressTest, ComingBackToTheFirstSceneKeepsTheOneProgressObject) {
    Game g;
    g.data->money = 5;  // not saved yet
    g.data->gamemodei = 4;
    g.rt.scenes().loadFromText("1", R"({"objects": [{"name": "Table"}]})");
    g.rt.scenes().loadFromText("0", kBoot);
    ASSERT_EQ(g.rt.scene().find("AllGameData")->get<Allgamedatanodestory>(), g.data);
    EXPECT_EQ(g.data->money, 5);
    EXPECT_EQ(g.data->gamemodei, 4);
    EXPECT_EQ(g.rt.scheduler().pending(), 1u);  // still the one play timer
}

TEST(ProgressTest, ATimerRestartedByTheTownEndsWithTheTownScene) {
    Game g;
    // The timer begun at boot has to run out first, or it could set the flag during the cases
    // below.
    g.rt.advance(1200);
    ASSERT_EQ(g.data->played30, 1);
    const char* town = R"({"objects": [{"name": "Cube"}]})";
    struct Case {
        double stay;
        int played30;
    } cases[] = {{1199, 0}, {1200, 1}};
    for (auto& c : cases) {
        g.rt.scenes().loadFromText("Walking", town);
        g.data->played30 = 0;
        // The timer is tied to the Cube passed in, and so to the town scene. Leaving after 1199
        // seconds cancels it one second early, while after 1200 it has already fired.
        g.data->count30min(g.rt.scene().find("Cube"));
        g.rt.advance(c.stay);
        g.rt.scenes().loadFromText("GameRoom", R"({"objects": []})");
        // Far longer than the timer's 1200 seconds, so one that wrongly outlived the town would
        // have fired by now.
        g.rt.advance(5000);
        EXPECT_EQ(g.data->played30, c.played30) << c.stay;
    }
}

}  // namespace
}  // namespace hk
