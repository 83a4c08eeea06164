// Telling what a seat did from how its tiles moved: the call-outs and the action log read it.

#include "table/seat_actions.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "table/rules/player.hpp"

namespace hk {
namespace {

// Checks that a seat's actions can be worked out by comparing its tiles before and after a move,
// and that they are worded properly. Tests snapshot a player, change its lists by hand and pass
// both snapshots with the player to actionsBetween; the naming functions then turn actions into
// text. Ids run four to a face from face 1, so tile(9) is 32 and tile(1, 3) is 3; flowers lie
// beyond, at 140 and 143.
constexpr int tile(int face, int copy = 0) { return (face - 1) * 4 + copy; }

// The expected order is part of the check: a draw is listed before the kong or flower it came
// with, and a declaration before its discard, whatever order the lists were changed in.
TEST(SeatActions, EachMoveOfASeatsTilesReadsAsWhatItDid) {
    const struct {
        const char* name;
        std::function<void(player&)> move;
        std::vector<SeatAction> seen;
        int tile;  // of the last action; -1 for a draw
    } cases[] = {
        {"a draw", [](player& s) { s.handlist.push_back(tile(20)); }, {SeatAction::draw}, -1},
        {"a discard",
         [](player& s) {
             s.throwlist.push_back(s.handlist.back());
             s.handlist.pop_back();
         },
         {SeatAction::discard},
         tile(9)},
        {"a pong of a discard, then the seat's discard",
         [](player& s) {
             // Takes the two copies of face 1 at the front of the hand; the third tile of the
             // group comes from outside it.
             s.handlist.erase(s.handlist.begin(), s.handlist.begin() + 2);
             s.openlist.push_back({tile(1, 0), tile(1, 1), tile(1, 2)});
             s.throwlist.push_back(s.handlist.back());
             s.handlist.pop_back();
         },
         {SeatAction::pong, SeatAction::discard},
         tile(9)},
        {"a chow",
         [](player& s) {
             s.handlist.erase(s.handlist.begin() + 2, s.handlist.begin() + 4);
             // The group's first tile, face 4, was never in the hand. The action carries the last
             // tile of the group, face 3.
             s.openlist.push_back({tile(4), tile(2), tile(3)});
         },
         {SeatAction::chow},
         tile(3)},
        {"a concealed kong and its replacement draw",
         [](player& s) {
             // The hand held just two of the four tiles, and the replacement is added afterwards,
             // so its length alone, 5 to 4, does not show a kong.
             s.handlist.erase(s.handlist.begin(), s.handlist.begin() + 2);
             s.openlist.push_back({tile(1, 0), tile(1, 1), tile(1, 2), tile(1, 3)});
             s.handlist.push_back(tile(30));
         },
         {SeatAction::draw, SeatAction::kong},
         tile(1, 3)},
        {"a flower set aside",
         [](player& s) { s.flowerlist.push_back(140); },
         {SeatAction::draw, SeatAction::flower},
         140},
        {"a declaration with its discard",
         [](player& s) {
             s.listenind = 3;
             s.throwlist.push_back(s.handlist.back());
             s.handlist.pop_back();
         },
         {SeatAction::ready, SeatAction::discard},
         tile(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player s{Seat(2)};
        s.handlist = {tile(1, 0), tile(1, 1), tile(2), tile(3), tile(9)};
        // Must be taken before the move, as it is the only record of the old state.
        const SeatSnapshot before = snapshot(s);
        c.move(s);
        const std::vector<SeenAction> seen = actionsBetween(Seat(2), before, snapshot(s), s);
        std::vector<SeatAction> kinds;
        for (const SeenAction& a : seen) kinds.push_back(a.action);
        EXPECT_EQ(kinds, c.seen);
        // back() on an empty vector is undefined, and a wrong list has already failed the check
        // above.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back().tile, c.tile);
        }
    }
}

// The number of open groups stays at one and only its size goes from 3 to 4, so counting groups
// would miss this kong. No draw or discard may be reported beside it.
TEST(SeatActions, AnAddedKongGrowsItsPong) {
    player s{Seat(3)};
    s.openlist.push_back({tile(5, 0), tile(5, 1), tile(5, 2)});
    s.handlist = {tile(5, 3), tile(7)};
    const SeatSnapshot before = snapshot(s);
    s.handlist.erase(s.handlist.begin());
    s.openlist[0].push_back(tile(5, 3));
    const std::vector<SeenAction> seen = actionsBetween(Seat(3), before, snapshot(s), s);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].action, SeatAction::kong);
    EXPECT_EQ(logLine(seen[0]), "對家 槓 五筒");
}

// Suits take nine faces each: 14 is 5 in the second suit and 23 is 5 in the third. Honours follow
// from 28 to 34.
TEST(SeatActions, TilesAndSeatsAreNamedAsPlayersCallThem) {
    EXPECT_EQ(cantoneseName(Tile(tile(1))), "一筒");
    EXPECT_EQ(cantoneseName(Tile(tile(14))), "五索");
    EXPECT_EQ(cantoneseName(Tile(tile(27))), "九萬");
    EXPECT_EQ(cantoneseName(Tile(tile(28))), "東");
    EXPECT_EQ(cantoneseName(Tile(tile(32))), "紅中");
    EXPECT_EQ(cantoneseName(Tile(tile(34))), "白板");
    EXPECT_EQ(cantoneseName(Tile(143)), "冬");
    EXPECT_EQ(callout({4, SeatAction::discard, tile(23)}), "打 五萬");
    // A call-out for a pong leaves the tile out, while a log line names seat, action and tile.
    EXPECT_EQ(callout({4, SeatAction::pong, tile(23)}), "碰!");
    EXPECT_EQ(logLine({1, SeatAction::discard, tile(31)}), "你 打 北");
    EXPECT_EQ(logLine({2, SeatAction::chow, tile(3)}), "下家 上 三筒");
}

}  // namespace
}  // namespace hk
