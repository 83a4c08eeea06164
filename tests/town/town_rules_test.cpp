// The town's plain rules: where a forward step leads, turning, the day number and the free item
// that comes with a fortune stick.

#include <gtest/gtest.h>

#include "town/day_number.hpp"
#include "town/free_item.hpp"
#include "town/town_grid.hpp"

namespace hk {
namespace {

// What a forward step from each stopping point does, facing 1 to 4: a point number, or
// D door, F fortune spot, N nothing.
constexpr const char* kSteps[9] = {"",     "ND2F", "1NN3", "D24N", "3N5N",
                                   "4N76", "D5DN", "58NN", "DNN7"};

TEST(TownGrid, EveryForwardStepLeadsWhereTheMapSays) {
    const TownGrid grid = townGrid();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 5; ++c) {
            const int point = grid[r][c];
            if (point == 0) continue;
            for (int facing = 1; facing <= 4; ++facing) {
                SCOPED_TRACE(testing::Message() << "point " << point << " facing " << facing);
                // Facings start at 1 and string positions at 0. Point 1 has "ND2F", so facing 3
                // reads '2': the step leads to point 2.
                const char expected = kSteps[point][facing - 1];
                const Forward step = forwardStep(grid, r, c, facing);
                // This is read even when no move is expected. It stays inside the grid because the
                // points lie in rows 1 to 5 and columns 1 to 3, as the outer ring test checks, and
                // a step covers one cell.
                const int next = grid[r + rowStep(facing)][c + columnStep(facing)];
                switch (expected) {
                    case 'D':
                        EXPECT_EQ(step, Forward::Door);
                        break;
                    case 'F':
                        EXPECT_EQ(step, Forward::FortuneSpot);
                        break;
                    case 'N':
                        EXPECT_EQ(step, Forward::Nothing);
                        break;
                    default:
                        EXPECT_EQ(step, Forward::Move);
                        EXPECT_EQ(next, expected - '0');
                }
            }
        }
}

TEST(TownGrid, TheOuterRingIsNeverWalkable) {
    const TownGrid grid = townGrid();
    // The empty border is two rows deep at the bottom, rows 6 and 7, but one row deep at the top.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid[0][c] + grid[6][c] + grid[7][c], 0);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(grid[r][0] + grid[r][4], 0);
}

TEST(TownGrid, TurnsWrapAroundTheFourFacings) {
    // Facings run from 1 to 4 and not from 0, so 4 must stay 4 and only 5 wraps. Facing 1 with
    // three quarter turns gives 4, while 3 with two gives 5 and so 1.
    const struct {
        int facing, quarterTurns, expected;
    } cases[] = {{4, 1, 1}, {1, 3, 4}, {3, 2, 1}, {2, 2, 4}, {1, 1, 2}, {2, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(turnedFacing(c.facing, c.quarterTurns), c.expected)
            << c.facing << " turned " << c.quarterTurns;
}

TEST(TownGrid, OnlyTheStreetFromFourTowardsThreeHasTheLight) {
    for (int point = 1; point <= 8; ++point)
        for (int facing = 1; facing <= 4; ++facing)
            EXPECT_EQ(atTrafficLight(point, facing), point == 4 && facing == 1);
}

TEST(DayNumber, CountsFromTheFirstOfJanuary1995) {
    // The first day counts as 1. For 1 March 1996 that is 365 days of 1995, 31 + 29 of the leap
    // year and 1 more, 426. The dates around February 2000 check that this century year is a leap
    // year.
    const struct {
        Date date;
        int day;
    } cases[] = {
        {{1995, 1, 1}, 1},     {{1995, 12, 31}, 365},   {{1996, 3, 1}, 426},
        {{2000, 2, 29}, 1886}, {{2000, 3, 1}, 1887},    {{2001, 1, 1}, 2193},
        {{2024, 3, 1}, 10653}, {{2023, 12, 31}, 10592}, {{2024, 1, 1}, 10593},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        // The value may be read only after this check, as dereferencing an empty optional is
        // undefined.
        ASSERT_TRUE(dayNumber(c.date).has_value());
        EXPECT_EQ(*dayNumber(c.date), c.day);
    }
}

TEST(DayNumber, HasNoValueBefore1995) {
    // The day just before the first one gives no value, rather than 0 or a negative number.
    EXPECT_FALSE(dayNumber({1994, 12, 31}).has_value());
    EXPECT_FALSE(dayNumber({1970, 1, 1}).has_value());
}

TEST(FreeItem, GoesOnlyToPlayersShortOfItemsAndMoney) {
    ItemTable tools{{{100, 160, 0, 4, 1},
                     {100, 160, 0, 4, 1},
                     {100, 15, 0, 16, 4},
                     {200, 10, 0, 16, 16},
                     {200, 10, 0, 20, 20},
                     {300, 15, 0, 8, 3}}};
    // With no items held, money decides: 9999 still qualifies and 10000 does not.
    EXPECT_TRUE(getsFreeItem(tools, 9999));
    EXPECT_FALSE(getsFreeItem(tools, 10000));
    tools[2][2] = 20, tools[5][2] = 3;  // 23 items of kinds 3 to 6
    EXPECT_TRUE(getsFreeItem(tools, 1000));
    // One more item makes 24. The money is unchanged, so the count alone turns the answer to no.
    tools[4][2] = 1;
    EXPECT_FALSE(getsFreeItem(tools, 1000));
}

TEST(FreeItem, GreatSticksOfferItemsOneAndTwoOthersTheFirstItemBelowHalf) {
    const ItemTable empty{{{100, 160, 0, 4, 1},
                           {100, 160, 0, 4, 1},
                           {100, 15, 0, 16, 4},
                           {200, 10, 0, 16, 16},
                           {200, 10, 0, 20, 20},
                           {300, 15, 0, 8, 3}}};
    // The result is a row index, or -1 for no item. Sticks 197 and 291 get row 0 or 1 while its
    // count is below 4; stick 196 does not take that way. The others compare with half of column
    // 3: a count of 8 out of 16 passes over row 2, while 9 out of 20 picks row 4.
    const struct {
        int stick;
        std::array<int, 6> counts;
        int row;
    } cases[] = {
        {197, {0, 0, 0, 0, 0, 0}, 0}, {197, {4, 0, 0, 0, 0, 0}, 1}, {197, {4, 4, 0, 0, 0, 0}, -1},
        {291, {3, 4, 0, 0, 0, 0}, 0}, {196, {0, 0, 0, 0, 0, 0}, 2}, {196, {0, 0, 8, 0, 0, 0}, 3},
        {0, {4, 4, 8, 8, 10, 4}, -1}, {0, {4, 4, 8, 8, 9, 4}, 4},   {100, {0, 0, 7, 0, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so no count carries over. Column 2 is the number
        // held.
        ItemTable tools = empty;
        for (int r = 0; r < 6; ++r) tools[r][2] = c.counts[r];
        EXPECT_EQ(freeItemRow(tools, c.stick), c.row) << "stick " << c.stick;
    }
}

}  // namespace
}  // namespace hk
