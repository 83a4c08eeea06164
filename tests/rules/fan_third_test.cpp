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
        Win win = c.win;
        win.hkorgd = 5;
        const Table t(win);
        const ThirdItems items = otwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
        EXPECT_EQ(fantest::applied(items, kThirdFanItems), c.expected) << c.name;
    }
}

TEST(ThirdTableItems, OrdinaryHands) {
    expectItems({
        {"no honours", {.groups = "| Cd123 Cd567 Cb234 Cc789' Jd55"}, {"nowords"}},
        {"chows three apart",
         {.groups = "| Cd123 Cd456 Cb234 Cc789' Jd55"},
         {"nowords", "halfdragon"}},
        {"same chow in two suits", {.groups = "| Cd234 Cb234' Pc7 Cd789 Jw11"}, {"2happy"}},
        {"same pong in two suits", {.groups = "Pd3 | Pb3 Cc123' Cd789 Jw11"}, {"2type1col"}},
        {"two pongs and the pair of one number",
         {.groups = "Pd3 | Pb3 Cc123' Cd789 Jc33"},
         {"3type1cols", "2type1col", "nowords"}},
        {"two concealed pongs", {.groups = "Cd123 | Pb2 Pc5 Cd789' Jw22"}, {"2darkcol"}},
        {"one a concealed kong", {.groups = "Cd123 Kb2 | Pc5 Cd789' Jw22"}, {"2darkcol"}},
        {"two kongs", {.groups = "Kd1 Eb2 | Cc123 Cd789' Jw11"}, {"2steel"}},
        {"three kongs", {.groups = "Kd1 Eb2 Ac3 | Cd789' Jw11"}, {"3steel"}},
        {"three wind pongs", {.groups = "Pw1 Pw2 | Pw3' Cd123 Jd55"}, {"big3wind"}},
        {"three consecutive pongs", {.groups = "Pd3 Pd4 | Pd5' Cb123 Jw11"}, {"3contcol"}},
        {"four consecutive pongs", {.groups = "Pd3 Pd4 Pd5 | Pd6' Jw11"}, {"4contcol", "3contcol"}},
        {"pongs apart are no run", {.groups = "Pd3 Pd4 Pd6 | Pd7' Jw11"}, {}},
        {"four identical chows",
         {.groups = "| Cd123 Cd123 Cd123 Cd123' Jb55"},
         {"4normalhigh", "nowords"}},
        {"four chows balanced on the first",
         {.groups = "| Cd234 Cb123 Cc234 Cd345' Jw11"},
         {"4normalhigh", "2happy"}},
        {"a pong before the chows", {.groups = "Pw2 | Cd123 Cd123 Cd123' Jb55"}, {}},
    });
}

TEST(ThirdTableItems, TilePictures) {
    expectItems({
        {"upside-down tiles", {.groups = "Pb2 Pz3 | Cb456 Pd4' Jb99"}, {"mirror"}},
        {"characters never mirror", {.groups = "Pb2 Pz3 | Cb456 Pc4' Jb99"}, {}},
        {"a dots chow never mirrors", {.groups = "Pb2 Pz3 | Cd456 Pd4' Jb99"}, {}},
        {"all green", {.groups = "Cb234 Pz2 | Pb6 Cb234' Jb88"}, {"allgreen"}},
        {"a red bamboo spoils the green", {.groups = "Cb234 Pz2 | Pb5 Cb234' Jb88"}, {}},
        {"all blue", {.groups = "Pw1 Pz3 | Pw2 Pd8' Jw33"}, {"allblue"}},
        {"seven mirror pairs", {.hand = "d114455b224455z33", .splisten = 2}, {"mirror"}},
    });
}

TEST(ThirdTableItems, SevenConsecutivePairs) {
    expectItems({
        {"pairs 2 to 8", {.hand = "d22334455667788", .splisten = 2}, {"7contpair", "nowords"}},
        {"winning tile inside the run",
         {.hand = "d22334455667887", .splisten = 2},
         {"7contpair", "nowords"}},
        {"run crossing into the next suit",
         {.hand = "d66778899b112233", .splisten = 2},
         {"nowords"}},
        {"a gap in the run", {.hand = "d11223344556688", .splisten = 2}, {"nowords"}},
    });
}

TEST(ThirdTableItems, WinningTileAndReadyHand) {
    // The winning tile is a 5 of dots (tile 16); seat 4's discards and seat 3's melds show copies.
    expectItems({
        {"declared ready, last copy",
         {.groups = "| Cd123 Cd567 Cb234 Cc789' Jd55",
          .listenind = 3,
          .activecard = 16,
          .discards = {17, -1, 40},
          .melds3 = {{18, 19, 30}}},
         {"listened", "eatdead", "nowords"}},
        {"no copy in view",
         {.groups = "| Cd123 Cd567 Cb234 Cc789' Jd55", .activecard = 16, .discards = {}},
         {"eatlive", "nowords"}},
        {"special hands get only these",
         {.hand = "d147b258c369w1234z1", .splisten = 3, .listenind = 3, .discards = {}},
         {"listened", "eatlive"}},
    });
}

TEST(UnseenTiles, CountsOpenMeldsAndDiscards) {
    player s1(1), s2(2), s3(3), s4(4);
    const std::array<const player*, 4> seats = {&s1, &s2, &s3, &s4};
    // Face index 5 is the 5 of dots, tiles 16..19.
    EXPECT_EQ(findremaincard2(5, seats), 4);
    s2.throwlist = {16, -1, 0};
    EXPECT_EQ(findremaincard2(5, seats), 3);
    s3.openlist = {{12, 17, 20}};  // a chow 4-5-6: its first two tiles count
    EXPECT_EQ(findremaincard2(5, seats), 2);
    s4.openlist = {{20, 24, 18}};  // 6-7 and a claimed 5: the claimed tile is not counted
    EXPECT_EQ(findremaincard2(5, seats), 2);
    s1.openlist = {{16, 17, 18, 19}};
    EXPECT_EQ(findremaincard2(5, seats), 0);
    const std::array<const player*, 4> someMissing = {nullptr, &s2, nullptr, nullptr};
    EXPECT_EQ(findremaincard2(5, someMissing), 3);
}

}  // namespace
}  // namespace hk
