// From the start button to the dealer's first draw: item offer, dice, first dealer, wall break,
// dealing and flower replacement.

#include <numeric>

#include "table_scene.hpp"

namespace hk {
namespace {

TEST_F(TableScene, ItemsOneToThreeAreOfferedBeforeTheDealAndPassGoesOn) {
    const struct {
        int row;  // item carried
        bool offered;
    } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        open(7, [&](Allgamedatanodestory& d) {
            if (c.row >= 0) d.alltools[c.row][2] = 1;
        });
        ASSERT_TRUE(press("Canvas/Start"));
        EXPECT_FALSE(shown("Canvas/Start"));
        EXPECT_EQ(table->turn.cook, 1);
        EXPECT_EQ(shown("Canvas/Pan1/Usetool"), c.offered);
        EXPECT_EQ(shown("Canvas/Pan1/Pass"), c.offered);
        EXPECT_EQ(table->turn.gamestate, c.offered ? TablePhase::itemOffer : TablePhase::idle);
        if (c.offered) {
            EXPECT_FALSE(shown("Canvas/Owner"));
            ASSERT_TRUE(press("Canvas/Pan1/Pass"));
            EXPECT_FALSE(shown("Canvas/Pan1/Usetool"));
            EXPECT_FALSE(shown("Canvas/Pan1/Pass"));
            EXPECT_EQ(table->turn.gamestate, TablePhase::idle);
        }
        EXPECT_TRUE(shown("Canvas/Owner"));
        EXPECT_EQ(table->wall.backlist.size(), 144u);
    }
}

// The shuffled wall stands in stacks of two, the first of each stack on top, from the first
// side on: the first and last stack of every side, to the last bit of the sums that place them.
TEST_F(TableScene, TheShuffleStacksTheWallRoundTheFourSides) {
    const Vec3 sides13{90, 0, 0}, sides24{90, 90, 0};  // lying, turned along the side
    const struct {
        int at;  // wall index
        Vec3 position, rotation;
    } cases[] = {
        {0, {-41, 4.6f, 21}, sides13},
        {41, {-41.0f + 4.0f * 20, 1.8f, 21}, sides13},
        {42, {47, 4.6f, 22}, sides24},
        {71, {47, 1.8f, 22.0f - 3.9f * 14}, sides24},
        {72, {185.0f - 4.0f * 36, 4.6f, -21}, sides13},
        {113, {185.0f - 4.0f * 56, 1.8f, -21}, sides13},
        {114, {-47, 4.6f, -33}, sides24},
        {143, {-47, 1.8f, -33.0f + 3.9f * 14}, sides24},
    };
    open();
    ASSERT_TRUE(press("Canvas/Start"));
    ASSERT_EQ(table->wall.backlist.size(), 144u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const SceneObject& p = piece(table->wall.backlist[c.at]);
        EXPECT_EQ(p.position(), c.position);
        EXPECT_EQ(p.rotation(), c.rotation);
        EXPECT_EQ(p.scale(), AllCsrd::kLyingScale);
    }
}

TEST_F(TableScene, TheDiceSumCountedFromSeatOneNamesTheFirstDealer) {
    const struct {
        int dicesum, boss;
        int winds[5];  // by seat
    } cases[] = {
        // Going round from the dealer the seat winds run 1, 4, 3, 2.
        {3, 3, {0, 3, 2, 1, 4}},
        {4, 4, {0, 4, 3, 2, 1}},
        {5, 1, {0, 1, 4, 3, 2}},
        {18, 2, {0, 2, 1, 4, 3}},
    };
    const Vec3 bubbleAt[5] = {{}, {0, 10, 20}, {-42, 10, 0}, {0, 10, -20}, {42, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dicesum);
        open();
        ASSERT_TRUE(press("Canvas/Start"));
        table->wall.dicesum = c.dicesum;
        table->setbossbydice();
        EXPECT_EQ(table->turn.boss, c.boss);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(seat(s).poswind, c.winds[s]) << "seat " << s;
        // Markers 1..4 stand before seats 1, 4, 3, 2 and show their winds.
        const int markerSeat[4] = {1, 4, 3, 2};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(table->ui.bosswind[k]->sprite(),
                      "Pic/UI/" + std::to_string(27 + c.winds[markerSeat[k]]));
        EXPECT_EQ(find("Boss").rotation(), (Vec3{90, 270.0f - 90.0f * c.boss, 0}));
        EXPECT_EQ(find("Ownerimg").position(), bubbleAt[c.boss]);

        // 1.2 s later the human dealer is asked to throw; a computer dealer throws at once.
        const double t0 = now();
        runtime->advance(1.2);
        EXPECT_EQ(shown("Canvas/Ownerthrow"), c.boss == 1);
        if (c.boss == 1) {
            ASSERT_TRUE(press("Canvas/Ownerthrow"));
        }
        const double thrown = now();
        ASSERT_TRUE(until([this] { return table->turn.gamestate == TablePhase::playing; }));
        EXPECT_NEAR(now() - thrown, 0.9, 1e-9) << "six tumbles 0.15 s apart";
        if (c.boss != 1) {
            EXPECT_NEAR(now() - t0, 2.1, 1e-9);
        }
    }
}

TEST_F(TableScene, TheWallIsBrokenWhereTheDiceSay) {
    const struct {
        int boss, dicesum, breakpoint;
    } cases[] = {{1, 3, 76}, {3, 18, 70}, {2, 5, 116}, {4, 10, 18}};
    open();
    ASSERT_TRUE(press("Canvas/Start"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breakpoint);
        table->turn.boss = c.boss;
        table->wall.dicesum = c.dicesum;
        table->wall.backlist.resize(144);
        std::iota(table->wall.backlist.begin(), table->wall.backlist.end(), 0);
        table->reorderbacklist();
        for (int i = 0; i < 144; ++i) ASSERT_EQ(table->wall.backlist[i], (c.breakpoint + i) % 144);
    }
}

TEST_F(TableScene, ChosenTilesAreSwappedIntoTheHumansFirstBlocks) {
    const struct {
        int boss, breakpoint;                       // with a dice sum of 3
        std::vector<std::pair<int, int>> counters;  // counter, count
        std::vector<std::pair<int, int>> expected;  // wall position, tile
    } cases[] = {
        {1, 76, {{0, 2}}, {{0, 0}, {1, 1}}},
        // Dealer 2: the human's blocks start at 12 and 28; flowers have counters 34..41.
        {2, 40, {{5, 4}, {34, 1}}, {{12, 20}, {13, 21}, {14, 22}, {15, 23}, {28, 136}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        open();
        ASSERT_TRUE(press("Canvas/Start"));
        table->turn.boss = c.boss;
        table->wall.dicesum = 3;
        int chosen = 0;
        for (auto [counter, count] : c.counters) {
            table->items.cardpreselected[counter] = count;
            chosen += count;
        }
        table->items.cardselectedcount = chosen;
        std::vector<Vec3> placeOf(144);  // where the piece of each broken-wall position lies
        for (int i = 0; i < 144; ++i)
            placeOf[i] = piece(table->wall.backlist[(c.breakpoint + i) % 144]).position();

        table->reorderbacklist();
        EXPECT_EQ(table->items.cardselectedcount, 0);
        for (auto [at, tile] : c.expected) EXPECT_EQ(table->wall.backlist[at], tile) << at;
        // Pieces swap with their wall entries: each wall position's piece lies in its place.
        for (int i = 0; i < 144; ++i)
            ASSERT_EQ(piece(table->wall.backlist[i]).position(), placeOf[i]);
        std::vector<int> sorted = table->wall.backlist;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 144; ++i) ASSERT_EQ(sorted[i], i);
    }
}

TEST_F(TableScene, TheDealGivesThirteenEachThenTheDealerDrawsHisFourteenth) {
    open();
    toWallBreak();
    const double broken = now();
    layWall({});  // tiles 0..143 in order: no flower in the deal
    const int dealer = table->turn.boss;
    ASSERT_TRUE(until([&] { return seat(dealer).handlist.size() == 14; }));
    EXPECT_NEAR(now() - broken, 0.6 + 4 * 1.0, 1e-9);
    EXPECT_EQ(table->turn.activeplayer, dealer);
    EXPECT_EQ(table->turn.activecard, 52) << "the first tile after the deal";
    EXPECT_EQ(seat(dealer).handlist.back(), 52);
    EXPECT_EQ(table->wall.backlist.size(), 91u);
    EXPECT_EQ(table->turn.gamestate, TablePhase::playing);

    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const player& s = seat(p);
        const std::vector<int> dealt(s.handlist.begin(), s.handlist.begin() + 13);
        EXPECT_TRUE(std::is_sorted(dealt.begin(), dealt.end()));
        for (int k = 0; k < 13; ++k) {
            EXPECT_EQ(piece(dealt[k]).position(), s.handlistp[k]);
            EXPECT_EQ(piece(dealt[k]).rotation(), s.handlistangle);
            EXPECT_EQ(piece(dealt[k]).scale(),
                      p == 1 ? AllCsrd::kHumanHandScale : AllCsrd::kLyingScale);
            if (p == 1) {
                EXPECT_EQ(box(dealt[k]).clickable, 1);
                EXPECT_EQ(box(dealt[k]).orderinhand, k);
            }
        }
    }
    // Each seat got its own blocks: seat p's first tile is the first of its first block.
    for (int p = 1; p <= 4; ++p) {
        std::vector<int> expected;
        for (int k = 0; k < 13; ++k) expected.push_back(dealtFrom(p, k));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(std::vector<int>(seat(p).handlist.begin(), seat(p).handlist.begin() + 13),
                  expected);
    }
}

TEST_F(TableScene, FlowersAtTheDealAreReplacedFromTheWallsEndPassByPass) {
    open();
    toWallBreak();
    CraftedWall w;
    // The human is dealt two flowers; the second one's replacement is a flower again.
    w.hands[1] = {136, 4, 140, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44};
    w.replacements = {48, 141, 52};
    layWall(w);
    ASSERT_TRUE(until([this] { return find("Fillflower1").position().y == 10; }));
    ASSERT_TRUE(until([this] { return find("Fillflower2").position().y == 10; }));
    const int dealer = table->turn.boss;
    ASSERT_TRUE(until([&] { return seat(dealer).handlist.size() == 14; }));

    EXPECT_EQ(human().flowerlist, (std::vector<int>{136, 140, 141}));
    for (size_t k = 0; k < 3; ++k) {
        const SceneObject& f = piece(human().flowerlist[k]);
        EXPECT_EQ(f.position(), human().flowerlistp[k]);
        EXPECT_EQ(f.rotation(), human().openupangle);
        EXPECT_EQ(f.scale(), AllCsrd::kLyingScale);
    }
    std::vector<int> dealt(human().handlist.begin(), human().handlist.begin() + 13);
    EXPECT_EQ(dealt, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52}));
    EXPECT_EQ(table->wall.backlist.size(), 92u - 3 - 1);
    EXPECT_EQ(table->wall.drawfrombackup, 1) << "three replacements from 2";
    for (int p = 2; p <= 4; ++p) EXPECT_TRUE(seat(p).flowerlist.empty());
}

}  // namespace
}  // namespace hk
