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
        win.hkorgd = 3;
        const Table t(win);
        const GdItems items = gdwincheckfan(t.winner(), win.selfdraw, win.laststep, t.context);
        EXPECT_EQ(fantest::applied(items, kGdFanItems), c.expected) << c.name;
    }
}

TEST(GuangdongItems, SuitsAndTerminals) {
    expectItems({
        {"no terminals or honours",
         {.groups = "Cd234 | Cb345 Pc6 Cd678' Jb55"},
         {"no91", "258eye"}},
        {"two suits only", {.groups = "Cd123 | Cd567 Cb789 Pb2' Jd99"}, {"no1type"}},
        {"five kinds", {.groups = "Cd123 | Cb456 Pc7' Pw1 Jz11"}, {"5doors"}},
        {"every group with a terminal", {.groups = "Cd123 | Cb789 Pc1 Pd9' Jb11"}, {"allbing91"}},
        {"every group holds the pair's number",
         {.groups = "Cd345 | Cb567 Pc5 Cd456' Jb55"},
         {"allwith1", "no91", "258eye"}},
        {"all upper tiles", {.groups = "Cd789 | Pb7 Pc8 Cc789' Jd99"}, {"allbig", "4in1"}},
        {"all middle tiles",
         {.groups = "Cd456 | Pb4 Pc6 Cb456' Jd55"},
         {"allmiddle", "no91", "4in1", "258eye"}},
        {"all lower tiles", {.groups = "Cd123 | Pb2 Pc3 Cb123' Jd11"}, {"allsmall", "4in1"}},
        {"three numbers without chows",
         {.groups = "Pd1 Pb1 | Pc1 Pw1' Jd99"},
         {"3number", "3type1col"}},
        {"two numbers without chows",
         {.groups = "Pd1 Pb1 | Pc1 Pd9' Jb99"},
         {"2number", "3type1col", "allbing91", "oldyoungc"}},
    });
}

TEST(GuangdongItems, Concealment) {
    expectItems({
        {"fully concealed self-draw",
         {.groups = "| Cd123 Cd456 Cb234 Cc678 Jd55", .selfdraw = 1},
         {"nobeg", "258eye"}},
        {"every group claimed", {.groups = "Cd123 Cd456 Pb2 Pc7 | Jd99'"}, {"allbeg"}},
        {"four claimed pongs", {.groups = "Pd2 Pb3 Pc4 Pw1 | Jd66'"}, {"clean4col", "allbeg"}},
        {"three concealed pongs", {.groups = "Cd123 | Pb2 Pc5 Pd8 Jw22'"}, {"3darkcol"}},
        {"a concealed kong among them", {.groups = "Kb2 | Cd123 Pc5 Pd8 Jw22'"}, {"3darkcol"}},
        {"own added kong's tile",
         {.groups = "| Cd123 Cd456 Cb234 Cc678' Jd55", .laststep = 9},
         {"selfrobself", "258eye"}},
    });
}

TEST(GuangdongItems, Waits) {
    expectItems({
        {"edge wait", {.groups = "| Cd123' Cb345 Pc7 Jd99 Cb789", .listen = {3}}, {"singleside"}},
        {"closed wait on a 5",
         {.groups = "| Cd456' Cb234 Cb567 Pc2 Jc88", .listen = {5}},
         {"onehole", "middle5", "no91", "258eye"}},
        {"pair wait in a suit without chows",
         {.groups = "| Cd123 Cd789 Pc3 Pw1 Jb55'", .listen = {14}},
         {"singlelisten", "oldyoung", "258eye"}},
        {"pair wait beside a chow that holds the face",
         {.groups = "| Cb345 Cd123 Pc3 Pw1 Jb55'", .listen = {14}},
         {"singleside", "258eye"}},
        {"two waits are no single wait",
         {.groups = "| Cd123' Cb345 Pc7 Jd99 Cb789", .listen = {3, 6}},
         {}},
        {"an honour wait", {.groups = "| Cd123 Cb345 Pc7 Jw11' Cb789", .listen = {28}}, {}},
    });
}

TEST(GuangdongItems, ChowPatterns) {
    expectItems({
        {"two identical chows", {.groups = "| Cd123 Cd123' Cb456 Pc7 Jw22"}, {"normalhigh"}},
        {"two pairs of identical chows",
         {.groups = "| Cd123 Cd123 Cb456 Cb456' Jc99"},
         {"normalhigh", "big7pair"}},
        {"three identical chows",
         {.groups = "| Cd123 Cd123 Cd123' Pb5 Jc33"},
         {"normalhigh", "toohigh"}},
        {"pure straight", {.groups = "| Cd123 Cd456 Cd789' Pb5 Jc33"}, {"cleandragon", "oldyoung"}},
        {"straight over three suits", {.groups = "| Cd123 Cb456 Cc789' Pd5 Jw11"}, {"3typedragon"}},
        {"straight over two suits", {.groups = "| Cd123 Cd456 Cb789' Pc5 Jw11"}, {"mixdragon"}},
        {"same chow in three suits", {.groups = "| Cd234 Cb234 Cc234' Pd9 Jw11"}, {"3type1line"}},
        {"pong inside a chow", {.groups = "Pd3 | Cd345' Cb123 Pc9 Jw11"}, {"4in1"}},
        {"pong of 1 and of 9", {.groups = "Pd1 | Pd9 Cb234' Cc567 Jw11"}, {"oldyoungc"}},
        {"pair number in two chows",
         {.groups = "| Cd345 Cd456 Pb9 Cc123' Jd55"},
         {"4in3", "258eye"}},
        {"one number in four chows",
         {.groups = "| Cd234 Cd345 Cd456 Cd345' Jb99"},
         {"4in4", "no1type", "normalhigh", "stepstephigh"}},
        {"chows climbing by one", {.groups = "| Cd123 Cd234 Cd345' Pb5 Jc33"}, {"stepstephigh"}},
    });
}

TEST(GuangdongItems, SpecialHands) {
    expectItems({
        {"seven pairs", {.hand = "d1133b2255c6688w11", .splisten = 2}, {"7pair"}},
        {"seven pairs without terminals",
         {.hand = "d2233b4455c6677d88", .splisten = 2},
         {"7pair", "no91"}},
        {"seven pairs with four of a face",
         {.hand = "d2222b3344c5566d77", .splisten = 2},
         {"7pair", "no91", "4in1"}},
        {"seven pairs of three numbers",
         {.hand = "d1111b1111c11w11z11", .splisten = 2},
         {"7pair", "4in1", "3number"}},
        {"seven pairs of two numbers",
         {.hand = "d1111b1111c1111w11", .splisten = 2},
         {"7pair", "4in1", "2number"}},
        {"fourteen unrelated tiles", {.hand = "d147b258c369w1234z1", .splisten = 3}, {"14bad"}},
        {"unrelated tiles and a pair",
         {.hand = "d147b258c369w1234w1", .splisten = 3, .listen = {28}},
         {"13bad", "singlelisten"}},
        {"thirteen orphans on one wait",
         {.hand = "d19b19c19w1234z1231", .splisten = 1, .listen = {32}},
         {"singlelisten"}},
        {"thirteen orphans on thirteen waits",
         {.hand = "d19b19c19w1234z1231",
          .splisten = 1,
          .listen = {1, 9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34}},
         {}},
    });
}

}  // namespace
}  // namespace hk
