/*
 * Checks which fan items the Hong Kong rules give a finished win, comparing whole sets of item
 * names. A test passes its cases to expectItems, which sends each win through hongKongItems: that
 * builds a table from the win, runs the item check on the table's winner and turns the result into
 * names. No state passes between cases, because each one builds its own table. An extra item fails
 * a case just as a missing one does, so a change to one item can break cases written for another.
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

// A win and the complete set of names it must yield. Fields a case leaves out keep the defaults of
// Win, and the expected sets depend on those defaults.
struct Case {
    std::string name;
    Win win;
    std::set<std::string> expected;
};

// Groups after the bar are concealed, groups before it are declared melds and kongs, and the
// apostrophe marks the group completed by a discard. Four chows and a suit pair give bigchicken
// and doorclear, so any further name in a case that reuses this hand comes from the other fields
// it sets.
constexpr const char* kAllChows = "| C123p C456p C234s C789m' J55p";

// The self-draw flag and laststep are passed beside the context, so they must come from the same
// win that built the table.
std::set<std::string> hongKongItems(const Win& win) {
    const Table t(win);
    const HkItems items = hkwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
    return fantest::applied(items, kHkFanItems);
}

void expectItems(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(hongKongItems(c.win), c.expected) << c.name;
}

// laststep picks the item for how the last tile came: 1 gives steeldrawwin, 2 gives 2steelwin, 5
// gives robsteel and 30 gives skywin or groundwin. The two cases with 30 hold the same tiles; the
// one with poswind 1 and boss 2 becomes skywin and also earns boss. A self-drawn win loses
// doorclear even when nothing was melded.
TEST(HongKongItems, SituationOfTheWin) {
    expectItems({
        {"all chows on a discard", {.groups = kAllChows}, {"bigchicken", "doorclear"}},
        {"self-drawn: no doorclear",
         {.groups = "| C123p C456p C234s C789m J55p", .selfdraw = 1},
         {"selfdrawwin", "bigchicken"}},
        {"an honour pair is no bigchicken",
         {.groups = "| C123p C456p C234s C789m' J33z"},
         {"doorclear"}},
        {"robbing a kong",
         {.groups = kAllChows, .laststep = 5},
         {"robsteel", "bigchicken", "doorclear"}},
        {"replacement tile after a kong",
         {.groups = "K1p | C234p C456s C789m J55s", .selfdraw = 1, .laststep = 1},
         {"selfdrawwin", "steeldrawwin"}},
        {"replacement after two kongs",
         {.groups = "K1p K2s | C123m C456p J99s", .selfdraw = 1, .laststep = 2},
         {"selfdrawwin", "2steelwin"}},
        {"last tile of the wall",
         {.groups = kAllChows, .wallempty = true},
         {"lastmoon", "bigchicken", "doorclear"}},
        {"the dealer won",
         {.groups = kAllChows, .flowers = {141}, .poswind = 1, .boss = 2},
         {"boss", "bigchicken", "doorclear"}},
        {"the dealer paid", {.groups = kAllChows, .boss = 4}, {"boss", "bigchicken", "doorclear"}},
        {"heavenly hand",
         {.groups = "| C123p C456p C234s C789m J55p",
          .selfdraw = 1,
          .laststep = 30,
          .flowers = {141},
          .poswind = 1,
          .boss = 2},
         {"boss", "skywin", "selfdrawwin", "bigchicken"}},
        {"earthly hand",
         {.groups = "| C123p C456p C234s C789m J55p", .selfdraw = 1, .laststep = 30},
         {"groundwin", "selfdrawwin", "bigchicken"}},
    });
}

// The default win yields neither noflower nor flowerwind, so the first case must empty the flowers
// explicitly. Tiles 136 to 139 form one set of four and 140 to 143 the other. A full set gives
// 1tableflower in any order, as 143, 140, 142, 141 shows, while four flowers drawn from both sets
// do not.
TEST(HongKongItems, Flowers) {
    expectItems({
        {"no flower",
         {.groups = kAllChows, .flowers = {}},
         {"noflower", "bigchicken", "doorclear"}},
        {"the seat's own flower",
         {.groups = kAllChows, .flowers = {137}},
         {"flowerwind", "bigchicken", "doorclear"}},
        {"all four plants",
         {.groups = kAllChows, .flowers = {136, 137, 138, 139}},
         {"1tableflower", "flowerwind", "bigchicken", "doorclear"}},
        {"all four seasons",
         {.groups = kAllChows, .flowers = {143, 140, 142, 141}},
         {"1tableflower", "flowerwind", "bigchicken", "doorclear"}},
        {"four flowers of mixed sets",
         {.groups = kAllChows, .flowers = {140, 141, 142, 136}},
         {"flowerwind", "bigchicken", "doorclear"}},
    });
}

// With the default winds, 1z earns tablewind and 2z earns doorwind, so a pong of 3z adds no name
// of its own. The bigger item replaces the smaller: three dragon pongs give big3dollar without
// small3dollar. The single dragon names stay beside either of them. Likewise allword appears
// without mix1type.
TEST(HongKongItems, HonourPongs) {
    expectItems({
        {"prevailing and seat wind",
         {.groups = "P1z | P2z C123p C456s' J99m"},
         {"tablewind", "doorwind"}},
        {"a kong counts as a pong of the wind",
         {.groups = "E1z | C123p C456p C456s' J99m"},
         {"tablewind"}},
        {"a wind pair is no pong", {.groups = "| C123p C456p C456s P9m' J1z"}, {"doorclear"}},
        {"dragons with one suit",
         {.groups = "P5z P6z | C123p C456p' J99p"},
         {"中", "發", "mix1type"}},
        {"small three dragons",
         {.groups = "P5z | P6z J7z C123p C789p'"},
         {"中", "發", "small3dollar", "mix1type"}},
        {"big three dragons",
         {.groups = "P5z P6z | P7z C234s' J11p"},
         {"中", "發", "白", "big3dollar"}},
        {"small four winds",
         {.groups = "P1z P2z | P3z C123p' J4z"},
         {"small4happy", "tablewind", "doorwind", "mix1type"}},
        {"big four winds",
         {.groups = "P1z P2z P3z | P4z' J55p"},
         {"big4happy", "tablewind", "doorwind", "pairpair", "mix1type"}},
        {"all honours",
         {.groups = "P1z P5z | P3z P4z' J6z"},
         {"allword", "pairpair", "中", "tablewind"}},
    });
}

// For 4darkcol the place of the winning tile matters: a discard that completes the pair leaves
// four concealed pongs, but one that completes a pong leaves three. A K kong counts as concealed
// and an E kong does not. The 9999 item needs the nine waits listed in listen and no open meld, so
// moving P1p before the bar leaves clean1type alone.
TEST(HongKongItems, ShapeOfTheHand) {
    expectItems({
        {"all pongs", {.groups = "P1p P2s | P3m P9p' J3z"}, {"pairpair"}},
        {"one suit", {.groups = "| C123p C456p P9p C789p' J11p"}, {"clean1type", "doorclear"}},
        {"one suit and honours, honours first",
         {.groups = "P3z | C123s C456s' P9s J55s"},
         {"mix1type"}},
        {"honours with two suits", {.groups = "P3z | C123s C456s' P9p J55s"}, {}},
        {"terminals and honours",
         {.groups = "P1p P3z | P9s P7z' J1m"},
         {"mix91", "pairpair", "白"}},
        {"terminals only", {.groups = "P1p P9p | P1s P9m' J9s"}, {"clean91", "pairpair"}},
        {"a chow spoils the terminals", {.groups = "P1p P9p | P1s C789m' J9s"}, {}},
        {"four concealed pongs, pair on the discard",
         {.groups = "| P1p P3s P5m P7p J9s'"},
         {"4darkcol", "pairpair", "doorclear"}},
        {"four concealed pongs, pong on the discard",
         {.groups = "| P1p P3s P5m P7p' J9s"},
         {"pairpair", "doorclear"}},
        {"a concealed kong counts as a concealed pong",
         {.groups = "K1p | P3s P5m P7p J9s'"},
         {"4darkcol", "doorclear", "pairpair"}},
        {"an exposed kong does not", {.groups = "E1p | P3s P5m P7p J9s'"}, {"pairpair"}},
        {"four kongs", {.groups = "K1p E2s A3m K9p | J4z'"}, {"18men", "pairpair"}},
        {"nine gates",
         {.groups = "| P1p C234p J5p' C678p P9p", .listen = {1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {"9999", "clean1type", "doorclear"}},
        {"nine waits with an open meld",
         {.groups = "P1p | C234p J5p' C678p P9p", .listen = {1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {"clean1type"}},
    });
}

// These hands are given as plain tiles instead of groups, and splisten tells which special shape
// was won: 1 for orphans, 2 for seven pairs, 3 for unrelated tiles. Suit items are still read from
// the tiles of seven pairs, but six tiles such as 112233p are too few and give no clean1type.
TEST(HongKongItems, SpecialHands) {
    expectItems({
        {"thirteen orphans",
         {.hand = "19p19s19m1234z5675z", .splisten = 1, .selfdraw = 1, .flowers = {}},
         {"13back", "selfdrawwin", "noflower"}},
        {"seven pairs of one suit", {.hand = "11223344556677p", .splisten = 2}, {"clean1type"}},
        {"seven pairs of honours", {.hand = "11223344z556677z", .splisten = 2}, {"allword"}},
        {"seven pairs, mixed", {.hand = "1122p3344s5566m11z", .splisten = 2}, {}},
        {"unrelated tiles keep the situation items",
         {.hand = "147p258s369m1234z5z", .splisten = 3, .laststep = 30, .wallempty = true},
         {"groundwin", "lastmoon"}},
        {"a short special hand reads no tiles", {.hand = "112233p", .splisten = 2}, {}},
    });
}

}  // namespace
}  // namespace hk
