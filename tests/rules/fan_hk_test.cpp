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

constexpr const char* kAllChows = "| Cd123 Cd456 Cb234 Cc789' Jd55";

std::set<std::string> hongKongItems(const Win& win) {
    const Table t(win);
    const HkItems items = hkwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
    return fantest::applied(items, kHkFanItems);
}

void expectItems(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(hongKongItems(c.win), c.expected) << c.name;
}

TEST(HongKongItems, SituationOfTheWin) {
    expectItems({
        {"all chows on a discard", {.groups = kAllChows}, {"bigchicken", "doorclear"}},
        {"self-drawn: no doorclear",
         {.groups = "| Cd123 Cd456 Cb234 Cc789 Jd55", .selfdraw = 1},
         {"selfdrawwin", "bigchicken"}},
        {"an honour pair is no bigchicken",
         {.groups = "| Cd123 Cd456 Cb234 Cc789' Jw33"},
         {"doorclear"}},
        {"robbing a kong",
         {.groups = kAllChows, .laststep = 5},
         {"robsteel", "bigchicken", "doorclear"}},
        {"replacement tile after a kong",
         {.groups = "Kd1 | Cd234 Cb456 Cc789 Jb55", .selfdraw = 1, .laststep = 1},
         {"selfdrawwin", "steeldrawwin"}},
        {"replacement after two kongs",
         {.groups = "Kd1 Kb2 | Cc123 Cd456 Jb99", .selfdraw = 1, .laststep = 2},
         {"selfdrawwin", "2steelwin"}},
        {"last tile of the wall",
         {.groups = kAllChows, .wallempty = true},
         {"lastmoon", "bigchicken", "doorclear"}},
        {"the dealer won",
         {.groups = kAllChows, .flowers = {141}, .poswind = 1, .boss = 2},
         {"boss", "bigchicken", "doorclear"}},
        {"the dealer paid", {.groups = kAllChows, .boss = 4}, {"boss", "bigchicken", "doorclear"}},
        {"heavenly hand",
         {.groups = "| Cd123 Cd456 Cb234 Cc789 Jd55",
          .selfdraw = 1,
          .laststep = 30,
          .flowers = {141},
          .poswind = 1,
          .boss = 2},
         {"boss", "skywin", "selfdrawwin", "bigchicken"}},
        {"earthly hand",
         {.groups = "| Cd123 Cd456 Cb234 Cc789 Jd55", .selfdraw = 1, .laststep = 30},
         {"groundwin", "selfdrawwin", "bigchicken"}},
    });
}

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

TEST(HongKongItems, HonourPongs) {
    expectItems({
        {"prevailing and seat wind",
         {.groups = "Pw1 | Pw2 Cd123 Cb456' Jc99"},
         {"tablewind", "doorwind"}},
        {"a kong counts as a pong of the wind",
         {.groups = "Ew1 | Cd123 Cd456 Cb456' Jc99"},
         {"tablewind"}},
        {"a wind pair is no pong", {.groups = "| Cd123 Cd456 Cb456 Pc9' Jw1"}, {"doorclear"}},
        {"dragons with one suit",
         {.groups = "Pz1 Pz2 | Cd123 Cd456' Jd99"},
         {"中", "發", "mix1type"}},
        {"small three dragons",
         {.groups = "Pz1 | Pz2 Jz3 Cd123 Cd789'"},
         {"中", "發", "small3dollar", "mix1type"}},
        {"big three dragons",
         {.groups = "Pz1 Pz2 | Pz3 Cb234' Jd11"},
         {"中", "發", "白", "big3dollar"}},
        {"small four winds",
         {.groups = "Pw1 Pw2 | Pw3 Cd123' Jw4"},
         {"small4happy", "tablewind", "doorwind", "mix1type"}},
        {"big four winds",
         {.groups = "Pw1 Pw2 Pw3 | Pw4' Jd55"},
         {"big4happy", "tablewind", "doorwind", "pairpair", "mix1type"}},
        {"all honours",
         {.groups = "Pw1 Pz1 | Pw3 Pw4' Jz2"},
         {"allword", "pairpair", "中", "tablewind"}},
    });
}

TEST(HongKongItems, ShapeOfTheHand) {
    expectItems({
        {"all pongs", {.groups = "Pd1 Pb2 | Pc3 Pd9' Jw3"}, {"pairpair"}},
        {"one suit", {.groups = "| Cd123 Cd456 Pd9 Cd789' Jd11"}, {"clean1type", "doorclear"}},
        {"one suit and honours, honours first",
         {.groups = "Pw3 | Cb123 Cb456' Pb9 Jb55"},
         {"mix1type"}},
        {"honours with two suits", {.groups = "Pw3 | Cb123 Cb456' Pd9 Jb55"}, {}},
        {"terminals and honours",
         {.groups = "Pd1 Pw3 | Pb9 Pz3' Jc1"},
         {"mix91", "pairpair", "白"}},
        {"terminals only", {.groups = "Pd1 Pd9 | Pb1 Pc9' Jb9"}, {"clean91", "pairpair"}},
        {"a chow spoils the terminals", {.groups = "Pd1 Pd9 | Pb1 Cc789' Jb9"}, {}},
        {"four concealed pongs, pair on the discard",
         {.groups = "| Pd1 Pb3 Pc5 Pd7 Jb9'"},
         {"4darkcol", "pairpair", "doorclear"}},
        {"four concealed pongs, pong on the discard",
         {.groups = "| Pd1 Pb3 Pc5 Pd7' Jb9"},
         {"pairpair", "doorclear"}},
        {"a concealed kong counts as a concealed pong",
         {.groups = "Kd1 | Pb3 Pc5 Pd7 Jb9'"},
         {"4darkcol", "doorclear", "pairpair"}},
        {"an exposed kong does not", {.groups = "Ed1 | Pb3 Pc5 Pd7 Jb9'"}, {"pairpair"}},
        {"four kongs", {.groups = "Kd1 Eb2 Ac3 Kd9 | Jw4'"}, {"18men", "pairpair"}},
        {"nine gates",
         {.groups = "| Pd1 Cd234 Jd5' Cd678 Pd9", .listen = {1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {"9999", "clean1type", "doorclear"}},
        {"nine waits with an open meld",
         {.groups = "Pd1 | Cd234 Jd5' Cd678 Pd9", .listen = {1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {"clean1type"}},
    });
}

TEST(HongKongItems, SpecialHands) {
    expectItems({
        {"thirteen orphans",
         {.hand = "d19b19c19w1234z1231", .splisten = 1, .selfdraw = 1, .flowers = {}},
         {"13back", "selfdrawwin", "noflower"}},
        {"seven pairs of one suit", {.hand = "d11223344556677", .splisten = 2}, {"clean1type"}},
        {"seven pairs of honours", {.hand = "w11223344z112233", .splisten = 2}, {"allword"}},
        {"seven pairs, mixed", {.hand = "d1122b3344c5566w11", .splisten = 2}, {}},
        {"unrelated tiles keep the situation items",
         {.hand = "d147b258c369w1234z1", .splisten = 3, .laststep = 30, .wallempty = true},
         {"groundwin", "lastmoon"}},
        {"a short special hand reads no tiles", {.hand = "d112233", .splisten = 2}, {}},
    });
}

}  // namespace
}  // namespace hk
