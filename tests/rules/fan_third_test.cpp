/*
 * Checks the fan items of the table mode numbered 5, and the count of unseen copies of a face. The
 * item tests share expectItems, which plays each win on a fresh table and compares the complete
 * set of names, so an unexpected item fails too. The last test calls findremaincard2 directly on
 * hand-built players, where each step adds to what the earlier ones put on the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/fan_hand.hpp"
#include "table/rules/fan_checks.hpp"

namespace hk {
namespace {

using fantest::Table;
using fantest::Win;

struct Case {
    std::string name;
    Win win;
    std::set<std::string> expected;
};

void expectItems(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The cases are const, so the mode is set on a copy. This must happen before the table is
        // built, because the table takes the whole win.
        Win win = c.win;
        win.hkorgd = 5;
        const Table t(win);
        const ThirdItems items = otwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
        EXPECT_EQ(fantest::applied(items, kThirdFanItems), c.expected) << c.name;
    }
}

// Many hands carry an honour pair only to keep nowords out of the expected set. Counted items
// differ in how they stack: three kongs give 3steel without 2steel, but four consecutive pongs
// keep 3contcol beside 4contcol. Pongs of 1z, 2z and 3z make no run although their numbers follow
// each other. The balanced chows start at 2, 1, 2 and 3: one step below the first is offset by one
// step above.
TEST(ThirdTableItems, OrdinaryHands) {
    expectItems({
        {"no honours", {.groups = "| C123p C567p C234s C789m' J55p"}, {"nowords"}},
        {"chows three apart",
         {.groups = "| C123p C456p C234s C789m' J55p"},
         {"nowords", "halfdragon"}},
        {"same chow in two suits", {.groups = "| C234p C234s' P7m C789p J11z"}, {"2happy"}},
        {"same pong in two suits", {.groups = "P3p | P3s C123m' C789p J11z"}, {"2type1col"}},
        {"two pongs and the pair of one number",
         {.groups = "P3p | P3s C123m' C789p J33m"},
         {"3type1cols", "2type1col", "nowords"}},
        {"two concealed pongs", {.groups = "C123p | P2s P5m C789p' J22z"}, {"2darkcol"}},
        {"one a concealed kong", {.groups = "C123p K2s | P5m C789p' J22z"}, {"2darkcol"}},
        {"two kongs", {.groups = "K1p E2s | C123m C789p' J11z"}, {"2steel"}},
        {"three kongs", {.groups = "K1p E2s A3m | C789p' J11z"}, {"3steel"}},
        {"three wind pongs", {.groups = "P1z P2z | P3z' C123p J55p"}, {"big3wind"}},
        {"three consecutive pongs", {.groups = "P3p P4p | P5p' C123s J11z"}, {"3contcol"}},
        {"four consecutive pongs", {.groups = "P3p P4p P5p | P6p' J11z"}, {"4contcol", "3contcol"}},
        {"pongs apart are no run", {.groups = "P3p P4p P6p | P7p' J11z"}, {}},
        {"four identical chows",
         {.groups = "| C123p C123p C123p C123p' J55s"},
         {"4normalhigh", "nowords"}},
        {"four chows balanced on the first",
         {.groups = "| C234p C123s C234m C345p' J11z"},
         {"4normalhigh", "2happy"}},
        {"a pong before the chows", {.groups = "P2z | C123p C123p C123p' J55s"}, {}},
    });
}

// Picture items look at every group, so changing a single one removes the item: P4m for P4p ends
// mirror, and P5s for P6s ends allgreen. The last case has no groups, and mirror is then read from
// the tiles of the seven pairs.
TEST(ThirdTableItems, TilePictures) {
    expectItems({
        {"upside-down tiles", {.groups = "P2s P7z | C456s P4p' J99s"}, {"mirror"}},
        {"characters never mirror", {.groups = "P2s P7z | C456s P4m' J99s"}, {}},
        {"a dots chow never mirrors", {.groups = "P2s P7z | C456p P4p' J99s"}, {}},
        {"all green", {.groups = "C234s P6z | P6s C234s' J88s"}, {"allgreen"}},
        {"a red bamboo spoils the green", {.groups = "C234s P6z | P5s C234s' J88s"}, {}},
        {"all blue", {.groups = "P1z P7z | P2z P8p' J33z"}, {"allblue"}},
        {"seven mirror pairs", {.hand = "114455p224455s77z", .splisten = 2}, {"mirror"}},
    });
}

// The second hand ends in 7 instead of 8, so the run must be found when the last tile is out of
// order. In the third, 9 of dots and 1 of bamboo have neighbouring face indexes, 9 and 10, yet the
// run must stop at the end of the suit.
TEST(ThirdTableItems, SevenConsecutivePairs) {
    expectItems({
        {"pairs 2 to 8", {.hand = "22334455667788p", .splisten = 2}, {"7contpair", "nowords"}},
        {"winning tile inside the run",
         {.hand = "22334455667887p", .splisten = 2},
         {"7contpair", "nowords"}},
        {"run crossing into the next suit",
         {.hand = "66778899p112233s", .splisten = 2},
         {"nowords"}},
        {"a gap in the run", {.hand = "11223344556688p", .splisten = 2}, {"nowords"}},
    });
}

// eatdead means the other three copies are in view: 17 among the discards, 18 and 19 in a meld.
// The -1 in the discards is an empty entry. The default win gives neither eatlive nor eatdead, so
// cases wanting eatlive empty the discards themselves.
TEST(ThirdTableItems, WinningTileAndReadyHand) {
    // The winning tile is a 5 of dots (tile 16); seat 4's discards and seat 3's melds show copies.
    expectItems({
        {"declared ready, last copy",
         {.groups = "| C123p C567p C234s C789m' J55p",
          .listenind = 3,
          .activecard = 16,
          .discards = {17, -1, 40},
          .melds3 = {{18, 19, 30}}},
         {"listened", "eatdead", "nowords"}},
        {"no copy in view",
         {.groups = "| C123p C567p C234s C789m' J55p", .activecard = 16, .discards = {}},
         {"eatlive", "nowords"}},
        {"special hands get only these",
         {.hand = "147p258s369m1234z5z", .splisten = 3, .listenind = 3, .discards = {}},
         {"listened", "eatlive"}},
    });
}

TEST(UnseenTiles, CountsOpenMeldsAndDiscards) {
    player s1{Seat(1)}, s2{Seat(2)}, s3{Seat(3)}, s4{Seat(4)};
    // The array holds pointers, so later changes to the players show up in the next call without
    // rebuilding it.
    const std::array<const player*, 4> seats = {&s1, &s2, &s3, &s4};
    // Face index 5 is the 5 of dots, tiles 16..19.
    EXPECT_EQ(findremaincard2(Face(5), seats), 4);
    // Only 16 is a 5 of dots here: -1 is skipped, and tile 0 belongs to face 1.
    s2.throwlist = {16, -1, 0};
    EXPECT_EQ(findremaincard2(Face(5), seats), 3);
    s3.openlist = {{12, 17, 20}};  // a chow 4-5-6: its first two tiles count
    EXPECT_EQ(findremaincard2(Face(5), seats), 2);
    s4.openlist = {{20, 24, 18}};  // 6-7 and a claimed 5: the claimed tile is not counted
    EXPECT_EQ(findremaincard2(Face(5), seats), 2);
    // The result is 0 and not negative, although 16 and 17 are now each listed twice on the table.
    s1.openlist = {{16, 17, 18, 19}};
    EXPECT_EQ(findremaincard2(Face(5), seats), 0);
    // Null seats are skipped. Only the second player is looked at, whose discard 16 leaves 3.
    const std::array<const player*, 4> someMissing = {nullptr, &s2, nullptr, nullptr};
    EXPECT_EQ(findremaincard2(Face(5), someMissing), 3);
}

}  // namespace
}  // namespace hk
