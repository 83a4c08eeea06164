/*
 * Pins down the money side of a win: the base amount for a fan count, how the four seats split it,
 * the panel texts and the achievement value. basePayment feeds the splits, since settleFan pays
 * that amount whole on a discard and in halves on a self-draw. A win below the required fan takes
 * neither path and costs fixed sums.
 */
#include "table/rules/fan_settle.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace hk {
namespace {

TEST(FanPayment, BaseAmount) {
    struct Case {
        int fan, hkorgd;
        int64_t amount;
    };
    // Modes 1 and 2 pay 20 plus 2 to the power of the fan, so 3 fan gives 20 + 8 = 28, but 0 fan
    // stays at 20 and not 21. The other modes add 10 to a growing power of the fan and cut the
    // fraction: 56 to the power 2.5 is about 23467.7, giving 23477.
    const std::vector<Case> cases = {
        {0, 1, 20},
        {1, 2, 22},
        {3, 1, 28},
        {13, 2, 8212},
        {14, 1, 8212},  // never more than the cap at Hong Kong tables
        {0, 3, 10},
        {1, 3, 11},
        {2, 4, 14},
        {3, 5, 19},
        {10, 3, 133},
        {40, 3, 6129},
        {54, 3, 20674},
        {55, 3, 22444},  // the exponent reaches 2.5
        {56, 3, 23477},
        // Single precision rounds these up to a whole number where double stays just below.
        {219, 5, 709768},
        {351, 5, 2308180},
        {0, 0, 20},  // an unknown table mode pays as Hong Kong
    };
    for (const Case& c : cases)
        EXPECT_EQ(basePayment(c.fan, RuleSet(c.hkorgd)), c.amount)
            << c.fan << " fan, hkorgd " << c.hkorgd;
}

TEST(FanPayment, WhoPaysWhom) {
    struct Case {
        std::string name;
        int fan, fanrequired, hkorgd, selfdraw, winner, loseplayer;
        // Indexed by seat number 1 to 4, so entry 0 stays 0. The entries of a row add up to zero.
        std::array<int64_t, 5> change;
        bool falsewin, selfdrawn;
    };
    // On a self-draw each loser pays half the base, cut to a whole number before it is tripled: 1
    // fan in mode 3 is 11, so 5 each and 15 won, not 16. A false win costs 600, with 200 to each
    // other seat, whatever the mode or fan.
    const std::vector<Case> cases = {
        {"self-draw", 3, 0, 1, 1, 2, 4, {0, -14, 42, -14, -14}, false, true},
        {"discard", 13, 0, 2, 0, 3, 1, {0, -8212, 0, 8212, 0}, false, false},
        {"0 fan self-drawn, Hong Kong", 0, 0, 1, 1, 1, 2, {0, 30, -10, -10, -10}, false, true},
        {"0 fan self-drawn elsewhere", 0, 0, 3, 1, 4, 2, {0, -5, -5, -5, 15}, false, true},
        {"0 fan on a discard elsewhere", 0, 0, 3, 0, 4, 2, {0, 0, -10, 0, 10}, false, false},
        {"odd amount halves truncate", 1, 0, 3, 1, 2, 0, {0, -5, 15, -5, -5}, false, true},
        {"false win", 2, 3, 2, 0, 1, 3, {0, -600, 200, 200, 200}, true, false},
        {"false win self-drawn", 4, 5, 5, 1, 4, 3, {0, 200, 200, 200, -600}, true, false},
        {"exactly the minimum is a win", 3, 3, 3, 0, 2, 1, {0, -19, 19, 0, 0}, false, false},
        {"won on the own kong tile is paid as a self-draw",
         3,
         0,
         3,
         0,
         2,
         2,
         {0, -9, 27, -9, -9},
         false,
         true},
    };
    for (const Case& c : cases) {
        const Settlement s = settleFan(c.fan, c.fanrequired, RuleSet(c.hkorgd), c.selfdraw,
                                       Seat(c.winner), Seat(c.loseplayer));
        EXPECT_EQ(s.change, c.change) << c.name;
        EXPECT_EQ(s.falsewin, c.falsewin) << c.name;
        // A false win reports no self-draw, even when the tile was self-drawn.
        EXPECT_EQ(s.selfdraw, c.selfdrawn) << c.name;
    }
}

TEST(FanPayment, PanelTexts) {
    // The same settlement is changed step by step: selfdraw is still set when falsewin is added,
    // which shows that the false win text takes precedence.
    Settlement s;
    EXPECT_EQ(winnerLabel(s, 13), "食胡: 13 番!");
    s.selfdraw = true;
    EXPECT_EQ(winnerLabel(s, 5), "自摸: 5 番!");
    s.falsewin = true;
    EXPECT_EQ(winnerLabel(s, 2), "詐胡! 只有 2 番!");
    EXPECT_EQ(discarderLabel(8), "出銃: 8 番!");
    EXPECT_EQ(moneyBeforeLabel(-50), "之前有 : -50");
    EXPECT_EQ(moneyAfterLabel(49400), "而家有 : 49400");
}

// Three negative arguments give 20, one or two give 10, and a zero does not count as negative.
TEST(FanPayment, Achievement) {
    EXPECT_EQ(achievementValue(-1, -1, -1), 20);
    EXPECT_EQ(achievementValue(-1, 0, 5), 10);
    EXPECT_EQ(achievementValue(3, -2, -7), 10);
    EXPECT_EQ(achievementValue(0, 0, 0), 0);
}

}  // namespace
}  // namespace hk
