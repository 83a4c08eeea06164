/*
 * Checks which Guangdong items gdwincheckfan finds in a finished hand. Each row gives a win in the
 * compact notation and the exact set of item codes expected; expectItems builds the table and
 * compares. Because the check is called directly, no overlaps are removed, and items that a full
 * count would thin out appear together, such as normalhigh beside toohigh.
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
        // The rows are const, so rule set 3 is forced on a copy, whatever the row says.
        Win win = c.win;
        win.hkorgd = 3;
        const Table t(win);
        const GdItems items = gdwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
        // The sets must match exactly, so a row also lists what its tiles earn by the way: a
        // suited pair of 5s brings 258eye with it.
        EXPECT_EQ(fantest::applied(items, kGdFanItems), c.expected) << c.name;
    }
}

TEST(GuangdongItems, SuitsAndTerminals) {
    // 4in1 wants pong and chow in one suit: P8m lies within 789m and counts, while P5m beside 567s
    // and 345p does not. The number items ignore suits but take an honour as a number of its own:
    // 1, 9 and east make 3number.
    expectItems({
        {"no terminals or honours",
         {.groups = "C234p | C345s P6m C678p' J55s"},
         {"no91", "258eye"}},
        {"two suits only", {.groups = "C123p | C567p C789s P2s' J99p"}, {"no1type"}},
        {"five kinds", {.groups = "C123p | C456s P7m' P1z J55z"}, {"5doors"}},
        {"every group with a terminal", {.groups = "C123p | C789s P1m P9p' J11s"}, {"allbing91"}},
        {"every group holds the pair's number",
         {.groups = "C345p | C567s P5m C456p' J55s"},
         {"allwith1", "no91", "258eye"}},
        {"all upper tiles", {.groups = "C789p | P7s P8m C789m' J99p"}, {"allbig", "4in1"}},
        {"all middle tiles",
         {.groups = "C456p | P4s P6m C456s' J55p"},
         {"allmiddle", "no91", "4in1", "258eye"}},
        {"all lower tiles", {.groups = "C123p | P2s P3m C123s' J11p"}, {"allsmall", "4in1"}},
        {"three numbers without chows",
         {.groups = "P1p P1s | P1m P1z' J99p"},
         {"3number", "3type1col"}},
        {"two numbers without chows",
         {.groups = "P1p P1s | P1m P9p' J99s"},
         {"2number", "3type1col", "allbing91", "oldyoungc"}},
    });
}

TEST(GuangdongItems, Concealment) {
    // In the 3darkcol rows the discard completes the pair J22z, so the three pongs stay concealed,
    // and a kong written K counts as concealed although it stands among the melds.
    expectItems({
        {"fully concealed self-draw",
         {.groups = "| C123p C456p C234s C678m J55p", .selfdraw = 1},
         {"nobeg", "258eye"}},
        {"every group claimed", {.groups = "C123p C456p P2s P7m | J99p'"}, {"allbeg"}},
        {"four claimed pongs", {.groups = "P2p P3s P4m P1z | J66p'"}, {"clean4col", "allbeg"}},
        {"three concealed pongs", {.groups = "C123p | P2s P5m P8p J22z'"}, {"3darkcol"}},
        {"a concealed kong among them", {.groups = "K2s | C123p P5m P8p J22z'"}, {"3darkcol"}},
        {"own added kong's tile",
         {.groups = "| C123p C456p C234s C678m' J55p", .laststep = 9},
         {"selfrobself", "258eye"}},
    });
}

TEST(GuangdongItems, Waits) {
    // listen holds face indexes: dots from 1, bamboo from 10, honours from 28, so 14 is the 5 of
    // bamboo. The list comes from the row and is not worked out from the groups, which is why the
    // first hand loses singleside once 6 is added.
    expectItems({
        {"edge wait", {.groups = "| C123p' C345s P7m J99p C789s", .listen = {3}}, {"singleside"}},
        {"closed wait on a 5",
         {.groups = "| C456p' C234s C567s P2m J88m", .listen = {5}},
         {"onehole", "middle5", "no91", "258eye"}},
        {"pair wait in a suit without chows",
         {.groups = "| C123p C789p P3m P1z J55s'", .listen = {14}},
         {"singlelisten", "oldyoung", "258eye"}},
        {"pair wait beside a chow that holds the face",
         {.groups = "| C345s C123p P3m P1z J55s'", .listen = {14}},
         {"singleside", "258eye"}},
        {"two waits are no single wait",
         {.groups = "| C123p' C345s P7m J99p C789s", .listen = {3, 6}},
         {}},
        {"an honour wait", {.groups = "| C123p C345s P7m J11z' C789s", .listen = {28}}, {}},
    });
}

TEST(GuangdongItems, ChowPatterns) {
    // In the four-chow row, 4 lies in 234, 345, 456 and 345, which gives 4in4; the repeated 345
    // gives normalhigh, and 234, 345, 456 climb by one for stepstephigh. A straight is named by
    // its suits: one gives cleandragon, two mixdragon, three 3typedragon.
    expectItems({
        {"two identical chows", {.groups = "| C123p C123p' C456s P7m J22z"}, {"normalhigh"}},
        {"two pairs of identical chows",
         {.groups = "| C123p C123p C456s C456s' J99m"},
         {"normalhigh", "big7pair"}},
        {"three identical chows",
         {.groups = "| C123p C123p C123p' P5s J33m"},
         {"normalhigh", "toohigh"}},
        {"pure straight", {.groups = "| C123p C456p C789p' P5s J33m"}, {"cleandragon", "oldyoung"}},
        {"straight over three suits", {.groups = "| C123p C456s C789m' P5p J11z"}, {"3typedragon"}},
        {"straight over two suits", {.groups = "| C123p C456p C789s' P5m J11z"}, {"mixdragon"}},
        {"same chow in three suits", {.groups = "| C234p C234s C234m' P9p J11z"}, {"3type1line"}},
        {"pong inside a chow", {.groups = "P3p | C345p' C123s P9m J11z"}, {"4in1"}},
        {"pong of 1 and of 9", {.groups = "P1p | P9p C234s' C567m J11z"}, {"oldyoungc"}},
        {"pair number in two chows",
         {.groups = "| C345p C456p P9s C123m' J55p"},
         {"4in3", "258eye"}},
        {"one number in four chows",
         {.groups = "| C234p C345p C456p C345p' J99s"},
         {"4in4", "no1type", "normalhigh", "stepstephigh"}},
        {"chows climbing by one", {.groups = "| C123p C234p C345p' P5s J33m"}, {"stepstephigh"}},
    });
}

TEST(GuangdongItems, SpecialHands) {
    // splisten tells the kind of hand: 1 for thirteen orphans, 2 for seven pairs, 3 for unrelated
    // tiles. Four of a face stand for two pairs. Unlike in the ordinary hand waiting on east, a
    // single honour wait earns singlelisten here; with thirteen waits it is gone.
    expectItems({
        {"seven pairs", {.hand = "1133p2255s6688m11z", .splisten = 2}, {"7pair"}},
        {"seven pairs without terminals",
         {.hand = "2233p4455s6677m88p", .splisten = 2},
         {"7pair", "no91"}},
        {"seven pairs with four of a face",
         {.hand = "2222p3344s5566m77p", .splisten = 2},
         {"7pair", "no91", "4in1"}},
        {"seven pairs of three numbers",
         {.hand = "1111p1111s11m11z55z", .splisten = 2},
         {"7pair", "4in1", "3number"}},
        {"seven pairs of two numbers",
         {.hand = "1111p1111s1111m11z", .splisten = 2},
         {"7pair", "4in1", "2number"}},
        {"fourteen unrelated tiles", {.hand = "147p258s369m1234z5z", .splisten = 3}, {"14bad"}},
        {"unrelated tiles and a pair",
         {.hand = "147p258s369m1234z1z", .splisten = 3, .listen = {28}},
         {"13bad", "singlelisten"}},
        {"thirteen orphans on one wait",
         {.hand = "19p19s19m1234z5675z", .splisten = 1, .listen = {32}},
         {"singlelisten"}},
        {"thirteen orphans on thirteen waits",
         {.hand = "19p19s19m1234z5675z",
          .splisten = 1,
          .listen = {1, 9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34}},
         {}},
    });
}

}  // namespace
}  // namespace hk
