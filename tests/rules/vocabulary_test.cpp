/*
 * Checks the small types for faces, tiles, seats, winds and rule sets, partly while compiling and
 * partly at run time. The static assertions ask whether a call or conversion would be accepted, so
 * a listed mix-up that began to compile would stop the build. The tests then pin the numbering
 * behind the types and what each rule set code from 0 to 5 answers.
 */
#include "table/rules/vocabulary.hpp"

#include <gtest/gtest.h>

#include <span>
#include <type_traits>
#include <vector>

#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_settle.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/player.hpp"
#include "table/rules/win_split.hpp"

namespace hk {
namespace {

using Seats = std::span<const player* const>;

// The words do not stand in for one another, nor does a bare number stand in for any of them:
// each of these calls fails to compile.
static_assert(std::is_invocable_v<decltype(&findremaincard2), Face, Seats>);
static_assert(!std::is_invocable_v<decltype(&findremaincard2), Seat, Seats>);
static_assert(!std::is_invocable_v<decltype(&findremaincard2), Tile, Seats>);
static_assert(!std::is_invocable_v<decltype(&findremaincard2), int, Seats>);

static_assert(std::is_invocable_v<decltype(&settleFan), int, int, RuleSet, int, Seat, Seat>);
// Differs from the accepted call above in one argument, so the refusal can only come from the int
// given for a Seat.
static_assert(!std::is_invocable_v<decltype(&settleFan), int, int, RuleSet, int, int, Seat>);
static_assert(!std::is_invocable_v<decltype(&settleFan), int, int, int, int, Seat, Seat>);

static_assert(std::is_invocable_v<decltype(&completesWin), const player&, Tile, RuleSet>);
static_assert(!std::is_invocable_v<decltype(&completesWin), const player&, Face, RuleSet>);
static_assert(!std::is_invocable_v<decltype(&completesWin), const player&, int, RuleSet>);

static_assert(std::is_invocable_v<decltype(&listen), const std::vector<int>&, RuleSet>);
static_assert(!std::is_invocable_v<decltype(&listen), const std::vector<int>&, int>);

static_assert(std::is_constructible_v<player, Seat> && !std::is_constructible_v<player, int>);
// is_convertible asks about implicit conversion only: Seat(3) written out still works, as the
// tests below show.
static_assert(!std::is_convertible_v<int, Seat> && !std::is_convertible_v<Seat, Face> &&
              !std::is_constructible_v<Face, Seat> && !std::is_constructible_v<Wind, Seat>);

TEST(Vocabulary, TilesFacesSeatsAndWinds) {
    EXPECT_EQ(faceOf(Tile(0)), Face(1));
    EXPECT_EQ(faceOf(Tile(135)), Face(34));
    // Four ids to a face, counted from 0: face 5 starts at (5 - 1) * 4 = 16.
    EXPECT_EQ(Face(5).firstTile(), Tile(16));
    EXPECT_TRUE(Tile(136).isFlower());
    EXPECT_FALSE(Tile(135).isFlower());
    EXPECT_EQ(Seat(4).next(), Seat(1));
    EXPECT_TRUE(kHumanSeat.isHuman());
    EXPECT_EQ(Wind(1).face(), Face(28));
    // The dealer has east; the seat after him in turn order has north.
    EXPECT_EQ(seatWind(Seat(3), Seat(3)), Wind(1));
    EXPECT_EQ(seatWind(Seat(4), Seat(3)), Wind(4));
    // Turn order from the dealer is 3, 4, 1, 2, and the wind numbers fall along it after east:
    // seat 4 has 4 and seat 2, the last, has 2.
    EXPECT_EQ(seatWind(Seat(2), Seat(3)), Wind(2));
}

TEST(Vocabulary, RuleSetsByCode) {
    struct Case {
        int hkorgd;
        bool guangdong, third, claimsEverything;
    };
    const std::vector<Case> cases = {
        {0, false, false, false}, {1, false, false, true}, {2, false, false, false},
        {3, true, false, true},   {4, true, false, false}, {5, true, true, false},
    };
    for (const Case& c : cases) {
        const RuleSet rules(c.hkorgd);
        EXPECT_EQ(rules.scoresGuangdong(), c.guangdong) << c.hkorgd;
        // Needs no column of its own: a code must answer yes to exactly one of these two.
        EXPECT_EQ(rules.scoresHongKongOnly(), !c.guangdong) << c.hkorgd;
        EXPECT_EQ(rules.scoresThird(), c.third) << c.hkorgd;
        EXPECT_EQ(rules.claimsEverything(), c.claimsEverything) << c.hkorgd;
    }
}

}  // namespace
}  // namespace hk
