/*
 * Drives the game room with taps and simulated time and checks its prices, table rules, food
 * counter, walking, door and item panel. The price functions are called directly; the other tests
 * enter the scene with prepared progress, tap objects or floor points, and read back texts,
 * sounds, scene and position. The room's moveornot ties much of this together: it numbers the
 * walks, and it holds kPanelLock while a panel is open, so floor taps do nothing until the panel
 * closes. Purchases change the progress in memory and are not written to the store here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "venue_game.hpp"
#include "venues/gameroom_rules.hpp"
#include "venues/gameroommove.hpp"

namespace hk {
namespace {

// The rows fit 2.8 % of the money for the meal and 2.3 % for the bread, with halves going to the
// even number and lowest prices of 50 and 40. Money of 7500 gives 210 and 172.5, hence 172; no
// money or a debt gives the two lowest prices.
TEST(GameroomRulesTest, FastFoodPricesFollowMoneyInSinglePrecision) {
    struct Case {
        int64_t money, meal, bread;
    } cases[] = {
        {10000, 280, 230}, {1000, 50, 40},  // 28 and 23 are raised to the lowest prices
        {2500, 70, 58},                     // 57.5 goes to the even 58
        {1875, 52, 43},                     // 52.5 goes to the even 52
        {7500, 210, 172},                   // 172.5 goes to the even 172
        {0, 50, 40},       {-4000, 50, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fastFoodPrice(c.money), c.meal) << c.money;
        EXPECT_EQ(fastBreadPrice(c.money), c.bread) << c.money;
    }
}

// Height is left out: the walker stands at 2.3 where the tests place it while the tapped floor
// points lie at 2.2, and only the way along the floor counts for reaching a target.
float floorDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class GameroomTest : public ::testing::Test {
  protected:
    // Replaces any earlier game, so a loop can call it once per case. The two pointers are looked
    // up after entering, since they refer to objects of the new scene.
    void open(const VenueGame::Prepare& prepare = {}) {
        game = std::make_unique<VenueGame>();
        game->enter("GameRoom", prepare);
        room = &game->behaviour<Gameroommove>("Ground");
        walker = &game->find("Cube");
    }
    // Lets the clock run until nothing is left to do, so that on return the walk is over and the
    // panel or scene it leads to is there.
    void walkto(const std::string& path) {
        game->tap(path);
        game->rt.runUntilIdle(120);
    }
    // The point must be set before the tap that uses it. No time passes here, so a test can look
    // at the first step alone.
    void tapfloor(const Vec3& at) {
        game->pointat(at);
        game->tap("Ground");
    }
    Allgamedatanodestory& progress() { return game->progress(); }

    // Owns the scene that room and walker point into; both are stale once this is replaced.
    std::unique_ptr<VenueGame> game;
    Gameroommove* room = nullptr;
    SceneObject* walker = nullptr;
};

TEST_F(GameroomTest, StartsWithPanelsClosedAndShowsEnergyAndMoney) {
    open([](Allgamedatanodestory& p) {
        p.enery = 5;
        p.money = 1234;
    });
    EXPECT_EQ(game->text("Canvas/Pan1/Energy/Energyi"), "5");
    EXPECT_EQ(game->text("Canvas/Pan1/Energy/Moneyi"), "1234");
    for (const char* panel : {"Canvas/Panel", "Canvas/FastF", "Canvas/Panload", "Canvas/Panfan"})
        EXPECT_FALSE(game->shown(panel)) << panel;
    EXPECT_EQ(room->speed, 0.5f);
}

// Modes do not follow the order of the tables: table 2 gives 4 and 5, table 3 gives 2 and 3. The
// limits are inclusive, so 1599 is refused where 1600 is enough. Money below 1 is judged before
// energy: -300 with energy 0 gets the joke, 50000 with energy 0 the hungry message.
TEST_F(GameroomTest, EachTableOffersItsModesUnderItsMoneyAndEnergyRules) {
    const std::string joke = "有乜嘢會令你心花怒放? ... 你冇!";
    const std::string hungry = "個肚嘰哩咕嚕。";
    struct Case {
        int table;
        int64_t money;
        int energy;
        std::string button;
        int mode;  // 0: refused
        std::string message;
    } cases[] = {
        {1, 1, 8, "plain", 1, ""},
        {2, 1, 1, "plain", 4, ""},
        {2, 1599, 8, "fan3", 0, "要擁有 1600 蚊，先可以玩三翻起胡。"},
        {2, 1600, 8, "fan3", 5, ""},
        {3, 1799, 8, "plain", 0, "要擁有 1800 蚊，先可以玩中級枱。"},
        {3, 1800, 8, "plain", 2, ""},
        {3, 1800, 8, "fan3", 3, ""},
        {4, 1799, 8, "fan5", 0, "要擁有 1800 蚊，先可以玩中級枱。"},
        {4, 1800, 8, "plain", 6, ""},
        {4, 1800, 8, "fan5", 7, ""},
        {5, 1999, 8, "fan5", 0, "要擁有 2000 蚊，先可以玩大鑊飯枱。"},
        {5, 2000, 8, "plain", 8, ""},
        {5, 2000, 8, "fan5", 9, ""},
        {1, 0, 8, "plain", 0, joke},
        {5, -300, 0, "plain", 0, joke},
        {3, 50000, 0, "fan3", 0, hungry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("table " + std::to_string(c.table) + " " + c.button + " money " +
                     std::to_string(c.money));
        open([&](Allgamedatanodestory& p) {
            p.money = c.money;
            p.enery = c.energy;
        });
        walkto("Table" + std::to_string(c.table));
        ASSERT_TRUE(game->shown("Canvas/Panfan"));
        EXPECT_EQ(room->gametable, c.table);
        EXPECT_EQ(room->moveornot, Gameroommove::kPanelLock);
        // The panel says beforehand what a refusal would.
        if (c.message.rfind("要擁有", 0) == 0) {
            // The text lists the conditions of the table's modes together, so the refusal only has
            // to occur somewhere in it.
            EXPECT_NE(game->text("Canvas/Panfan/Needs").find(c.message), std::string::npos);
        }
        // Reading the sounds also empties the list, so the check below sees just what the button
        // played.
        game->sounds();
        game->tap("Canvas/Panfan/" + c.button);
        if (c.mode == 0) {
            EXPECT_EQ(game->scene(), "GameRoom");
            EXPECT_EQ(game->text("Canvas/Panfan/Text"), c.message);
            EXPECT_EQ(game->sounds(), std::vector<std::string>{"Sound/err"});
            EXPECT_EQ(progress().money, c.money);
            // A refusal must leave no mode behind, or a later table could start with it.
            EXPECT_EQ(progress().gamemodei, 0);
        } else {
            EXPECT_EQ(game->scene(), "1");
            EXPECT_EQ(progress().gamemodei, c.mode);
        }
    }
}

// Taps the signs where the previous test tapped the tables: both lead to the same panel. The seat
// is compared exactly, because arriving at a table places the walker on a fixed spot instead of
// leaving him somewhere within reach.
TEST_F(GameroomTest, TablePanelShowsOnlyItsOwnFanButtonAndSitsTheWalkerDown) {
    struct Case {
        int table;
        bool fan3, fan5;
        Vec3 seat;
        std::string needs;
    } cases[] = {
        {1, false, false, {5, 2.3f, -13}, "唔使番起胡：有錢就玩得。"},
        {2,
         true,
         false,
         {-5, 2.3f, -13},
         "唔使番起胡：有錢就玩得。\n三番起胡：要擁有 1600 蚊，先可以玩三翻起胡。"},
        {3,
         true,
         false,
         {5, 2.3f, -3},
         "唔使番起胡：要擁有 1800 蚊，先可以玩中級枱。\n三番起胡：要擁有 1800 "
         "蚊，先可以玩中級枱。"},
        {4,
         false,
         true,
         {-5, 2.3f, -3},
         "唔使番起胡：要擁有 1800 蚊，先可以玩中級枱。\n五番起胡：要擁有 1800 "
         "蚊，先可以玩中級枱。"},
        {5,
         false,
         true,
         {-5, 2.3f, 7},
         "唔使番起胡：要擁有 2000 蚊，先可以玩大鑊飯枱。\n五番起胡：要擁有 2000 "
         "蚊，先可以玩大鑊飯枱。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        open();
        walkto("Table" + std::to_string(c.table) + "Sign");
        EXPECT_TRUE(game->shown("Canvas/Panfan/plain"));
        EXPECT_EQ(game->shown("Canvas/Panfan/fan3"), c.fan3);
        EXPECT_EQ(game->shown("Canvas/Panfan/fan5"), c.fan5);
        EXPECT_EQ(game->text("Canvas/Panfan/Needs"), c.needs);
        EXPECT_EQ(walker->position(), c.seat);
        // A fan button the table does not have does nothing, even when called.
        game->sounds();
        // Tables 2 and 3 have the three-fan button and are asked for 5; the others are asked for
        // 3, which tables 1, 4 and 5 lack. Silence matters here: a refusal for money would play
        // the error sound.
        room->selectwhatgame(c.fan3 ? 5 : 3);
        EXPECT_EQ(game->scene(), "GameRoom");
        EXPECT_TRUE(game->sounds().empty());
        // The floor is locked while the panel is open.
        tapfloor({0, 2.2f, 10});
        // Gives a wrongly started walk the time to show itself before the position is compared.
        game->rt.runUntilIdle(60);
        EXPECT_EQ(walker->position(), c.seat);
        game->tap("Canvas/Panfan/Close");
        EXPECT_FALSE(game->shown("Canvas/Panfan"));
        EXPECT_EQ(room->moveornot, 0);
        tapfloor({0, 2.2f, 10});
        game->rt.runUntilIdle(60);
        EXPECT_LE(floorDistance(walker->position(), {0, 2.2f, 10}), 0.7f);
    }
}

// Prices are fixed when the counter is touched. The meal at 70 leaves 2430, for which bread would
// cost 56, yet the 58 worked out from 2500 is charged and 2372 remains.
TEST_F(GameroomTest, FastFoodCounterSellsAtPricesOfTheMoneyWhenTouched) {
    open([](Allgamedatanodestory& p) {
        p.money = 2500;
        p.enery = 3;
    });
    walkto("Fastfoodsign");
    ASSERT_TRUE(game->shown("Canvas/FastF"));
    EXPECT_EQ(game->text("Canvas/FastF/Flunch/Flunchp"), "70");
    EXPECT_EQ(game->text("Canvas/FastF/Fbread/Fbreadp"), "58");
    game->sounds();

    game->tap("Canvas/FastF/Flunch/Eat");
    EXPECT_EQ(progress().money, 2430);
    EXPECT_EQ(progress().enery, 8);
    EXPECT_EQ(game->text("Canvas/Pan1/Energy/Energyi"), "8");
    EXPECT_EQ(game->text("Canvas/Pan1/Energy/Moneyi"), "2430");
    game->tap("Canvas/FastF/Flunch/Eat");  // not hungry: nothing is charged
    EXPECT_EQ(progress().money, 2430);

    game->tap("Canvas/FastF/Fbread/Buy");
    EXPECT_EQ(progress().hasbreadornot, 1);
    EXPECT_EQ(progress().money, 2372);
    game->tap("Canvas/FastF/Fbread/Buy");  // one bread at a time
    EXPECT_EQ(progress().money, 2372);
    EXPECT_EQ(game->sounds(),
              (std::vector<std::string>{"Sound/cash", "Sound/err", "Sound/cash", "Sound/err"}));

    game->tap("Canvas/FastF/Leave");
    EXPECT_FALSE(game->shown("Canvas/FastF"));
    // Closing the panel frees the walker but does not move him from his place at the counter.
    EXPECT_EQ(walker->position(), (Vec3{5, 2.3f, 14}));
    EXPECT_EQ(room->moveornot, 0);
    // Nothing reaches the store before the next save point.
    EXPECT_FALSE(game->store()->hasKey("savemoney"));
}

// With 45 both prices sit at their lowest, 50 and 40. The meal is out of reach, the bread leaves
// 5, and energy stays at 2 because bread is carried along, not eaten at the counter.
TEST_F(GameroomTest, TooLittleMoneyForTheMealIsRefused) {
    open([](Allgamedatanodestory& p) {
        p.money = 45;
        p.enery = 2;
    });
    walkto("Fastfood");
    EXPECT_EQ(game->text("Canvas/FastF/Flunch/Flunchp"), "50");
    game->sounds();
    game->tap("Canvas/FastF/Flunch/Eat");
    game->tap("Canvas/FastF/Fbread/Buy");
    EXPECT_EQ(progress().money, 5);
    EXPECT_EQ(progress().enery, 2);
    EXPECT_EQ(progress().hasbreadornot, 1);
    EXPECT_EQ(game->sounds(), (std::vector<std::string>{"Sound/err", "Sound/cash"}));
}

TEST_F(GameroomTest, WalkerStepsTowardsTheTapAndStopsWithinReach) {
    open();
    // A copy, since the walker moves as soon as the floor is tapped.
    const Vec3 start = walker->position();
    const Vec3 target{6, 2.2f, -8};
    tapfloor(target);
    // The first step is taken at once, then one every 0.15 s.
    const float d0 = floorDistance(start, target);
    EXPECT_NEAR(floorDistance(walker->position(), target), d0 - 0.5f, 1e-3);
    game->rt.advance(0.15);
    EXPECT_NEAR(floorDistance(walker->position(), target), d0 - 1.0f, 1e-3);
    game->rt.runUntilIdle(60);
    EXPECT_LE(floorDistance(walker->position(), target), 0.7f);
    // A step is 0.5 long and is taken only from more than 0.7 away, so the walk ends more than 0.2
    // short. From about 9.22 away, 17 steps leave 0.72 and the 18th leaves 0.22.
    EXPECT_GT(floorDistance(walker->position(), target), 0.2f);
    // Facing the way it walked: yaw atan2(dx, dz).
    EXPECT_NEAR(walker->rotation().y, std::atan2(6.0f, 7.0f) * 57.295647f, 0.3f);

    // A tap within reach only turns the walker.
    Vec3 at = walker->position();
    // The offset is about 0.42 long, inside the reach of 0.7, and atan2(0.3, -0.3) is 135 degrees.
    tapfloor({at.x + 0.3f, 2.2f, at.z - 0.3f});
    EXPECT_NEAR(walker->rotation().y, 135, 0.5f);
    // Time for several steps at 0.15 s each, had a walk begun.
    game->rt.advance(1);
    EXPECT_EQ(walker->position(), at);
}

TEST_F(GameroomTest, ShoesDoubleTheStepAndWallsStopTheWalker) {
    open([](Allgamedatanodestory& p) { p.hasshoeornot = 1; });
    EXPECT_EQ(room->speed, 1.0f);
    const Vec3 start = walker->position();
    tapfloor({start.x, 2.2f, start.z + 5});
    EXPECT_NEAR(walker->position().z, start.z + 1, 1e-4);

    // Sent beyond the far wall, the walker ends against it, not inside.
    game->rt.runUntilIdle(60);
    // The target lies behind the wall, so it cannot be reached and the walk has to end by contact.
    // If contact did not end it, the walker would keep stepping and the run would not become idle.
    tapfloor({0, 2.2f, 26});
    game->rt.runUntilIdle(60);
    EXPECT_LT(walker->position().z + 0.8f, 23.0f);
    EXPECT_GT(walker->position().z, 21.0f);
}

// The number goes 99, then 100 through the contact, then 0 with the next tap. A wrap that looked
// for exactly 99 would miss 100 and count on.
TEST_F(GameroomTest, WalkNumbersWrapEvenAfterAContactAtTheLastNumber) {
    open();
    // A contact during walk 99 counts the number on to 100.
    room->moveornot = 99;
    // Reports the contact directly, so the test need not walk to the wall.
    game->rt.contact(*walker, game->find("WallEast"));
    ASSERT_EQ(room->moveornot, 100);
    const Vec3 start = walker->position();
    tapfloor({start.x, 2.2f, start.z + 6});
    EXPECT_EQ(room->moveornot, 0);
    game->rt.runUntilIdle(60);
    EXPECT_LE(floorDistance(walker->position(), {start.x, 2.2f, start.z + 6}), 0.7f);
}

// The location starts at 3 so that the 1 written by the door can be told from a value left alone.
TEST_F(GameroomTest, TheDoorLeadsToTheTownWithoutSaving) {
    open([](Allgamedatanodestory& p) { p.locationi = 3; });
    walkto("Doormat");
    EXPECT_EQ(game->scene(), "Walking");
    EXPECT_EQ(progress().locationi, 1);
    EXPECT_FALSE(game->store()->hasKey("savemoney"));
}

TEST_F(GameroomTest, ItemPanelShowsCountsAndBelongings) {
    open([](Allgamedatanodestory& p) {
        // Gives 1, 3, 5, 7, 9 and 11: all different and none zero, so a swapped or unfilled count
        // shows up.
        for (int k = 0; k < 6; ++k) p.alltools[size_t(k)][2] = k * 2 + 1;
        p.hasbreadornot = 1;
        p.hasbagornot = 1;
    });
    game->tap("Canvas/Pan1/Toolbtn");
    ASSERT_TRUE(game->shown("Canvas/Panel"));
    EXPECT_EQ(room->moveornot, Gameroommove::kPanelLock);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(game->text("Canvas/Panel/Count" + std::to_string(k + 1)),
                  std::to_string(k * 2 + 1));
    EXPECT_TRUE(game->shown("Canvas/Panel/Imagebread"));
    EXPECT_FALSE(game->shown("Canvas/Panel/Imageshose"));
    EXPECT_TRUE(game->shown("Canvas/Panel/Imagebag"));
    game->tap("Canvas/Panel/Back");
    EXPECT_FALSE(game->shown("Canvas/Panel"));
    EXPECT_EQ(room->moveornot, 0);
}

}  // namespace
}  // namespace hk
