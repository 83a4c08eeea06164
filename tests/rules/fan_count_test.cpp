/*
 * Checks the counting of a win's fan in stages: which items apply, which of them removeOverlaps
 * clears, what they are worth under a rule set and where the sum is capped. The overlap tests set
 * flags by hand from short names, while the counting tests lay out a full win through Table and
 * compare countFan and precountfan with known sums. slot turns a name into a flag and named turns
 * flags back into names, so expectations are plain sets of strings.
 */
#include "table/rules/fan_count.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/fan_hand.hpp"
#include "table/rules/fan_overlap.hpp"

namespace hk {
namespace {

using fantest::Table;
using fantest::Win;

// Items named "h:code", "g:code" or "t:code" (Hong Kong, Guangdong, third table).
template <size_t N>
int& slotIn(std::array<int, N>& items, const std::array<FanItem, N>& table, std::string_view code) {
    // Entry 0 is skipped, so items are numbered from 1. The shared N makes the compiler refuse a
    // flag array paired with a table of another size.
    for (size_t i = 1; i < N; ++i)
        if (table[i].code == code) return items[i];
    // A misspelt code stops the test with an exception instead of leaving a flag unset unnoticed.
    throw std::invalid_argument("unknown item " + std::string(code));
}

// "h:mix91" splits into the letter h and, from position 2 on, the code mix91. A first letter other
// than h or g lands in the third table. The result refers into items, so callers can assign
// through it.
int& slot(FanItems& items, std::string_view name) {
    const std::string_view code = name.substr(2);
    switch (name[0]) {
        case 'h':
            return slotIn(items.hk, kHkFanItems, code);
        case 'g':
            return slotIn(items.gd, kGdFanItems, code);
        default:
            return slotIn(items.ot, kThirdFanItems, code);
    }
}

// Reports the flags that are not zero, without their values; the prefix keeps equal codes from
// different tables apart.
std::set<std::string> named(const FanItems& items) {
    std::set<std::string> out;
    for (const std::string& c : fantest::applied(items.hk, kHkFanItems)) out.insert("h:" + c);
    for (const std::string& c : fantest::applied(items.gd, kGdFanItems)) out.insert("g:" + c);
    for (const std::string& c : fantest::applied(items.ot, kThirdFanItems)) out.insert("t:" + c);
    return out;
}

FanItems itemsOf(const std::set<std::string>& names) {
    FanItems items;
    for (const std::string& n : names) slot(items, n) = 1;
    return items;
}

TEST(FanOverlaps, EachRuleClearsWhatItsItemContains) {
    struct Rule {
        std::set<std::string> items;
        std::set<std::string> cleared;
    };
    const std::vector<Rule> rules = {
        {{"h:small3dollar"}, {"h:中", "h:發", "h:白"}},
        {{"h:big3dollar"}, {"h:中", "h:發", "h:白"}},
        {{"h:clean1type"}, {"t:nowords"}},
        {{"h:mix91"}, {"g:allbing91"}},
        {{"h:13back"}, {"g:13bad"}},
        {{"h:small4happy"}, {"t:3contcol"}},
        {{"h:big4happy"}, {"t:3contcol"}},
        {{"h:clean91"}, {"h:mix91", "g:allbing91", "t:nowords"}},
        {{"h:4darkcol"}, {"h:doorclear", "g:nobeg", "g:3darkcol", "t:2darkcol"}},
        {{"h:18men"}, {"t:2steel", "t:3steel"}},
        {{"h:9999"}, {"h:doorclear", "h:clean1type", "g:nobeg", "t:nowords"}},
        {{"h:2steelwin"}, {"h:steeldrawwin", "t:2steel"}},
        {{"g:nobeg"}, {"h:selfdrawwin", "h:doorclear"}},
        {{"g:cleandragon"}, {"t:halfdragon"}},
        {{"g:3type1line"}, {"t:2happy"}},
        {{"g:big7pair"}, {"g:normalhigh"}},
        {{"g:3darkcol"}, {"t:2darkcol"}},
        {{"g:toohigh"}, {"g:normalhigh"}},
        {{"g:allwith1"}, {"t:nowords"}},
        {{"g:2number"}, {"g:3number"}},
        {{"g:allbig"}, {"t:nowords"}},
        {{"g:allmiddle"}, {"t:nowords"}},
        {{"g:allsmall"}, {"t:nowords"}},
        {{"g:2headdragon"}, {"g:normalhigh", "g:cleandragon"}},
        {{"g:3type1col"}, {"t:2type1col"}},
        {{"t:3steel"}, {"t:2steel"}},
        {{"t:4contcol"}, {"t:3contcol"}},
        {{"t:4normalhigh"}, {"g:normalhigh", "g:toohigh"}},
        {{"t:7contpair"}, {"h:clean1type", "g:7pair"}},
    };
    for (const Rule& rule : rules) {
        // The flags start as the item plus all it should clear, and the item alone may survive. In
        // longer rows a cleared item can clear another on its way out: under h:4darkcol,
        // g:3darkcol also takes t:2darkcol.
        std::set<std::string> all = rule.items;
        all.insert(rule.cleared.begin(), rule.cleared.end());
        FanItems items = itemsOf(all);
        removeOverlaps(items);
        EXPECT_EQ(named(items), rule.items) << *rule.items.begin();
    }
}

TEST(FanOverlaps, LaterRulesSeeWhatEarlierRulesCleared) {
    struct Case {
        std::string name;
        std::set<std::string> before, after;
    };
    // The rules run one after another on the same flags. If g:nobeg ran before h:4darkcol, it
    // would take h:selfdrawwin with it; if g:2headdragon ran before g:cleandragon, t:halfdragon
    // would be left standing.
    const std::vector<Case> cases = {
        {"four concealed pongs take nobeg before it can take the self-draw",
         {"h:4darkcol", "g:nobeg", "h:selfdrawwin"},
         {"h:4darkcol", "h:selfdrawwin"}},
        {"nine gates likewise",
         {"h:9999", "h:clean1type", "g:nobeg", "h:selfdrawwin"},
         {"h:9999", "h:selfdrawwin"}},
        {"the straight takes the six-run before the two-headed dragon takes the straight",
         {"g:cleandragon", "g:normalhigh", "g:2headdragon", "t:halfdragon"},
         {"g:2headdragon"}},
        {"one suit takes no-honours before the consecutive pairs take one suit",
         {"h:clean1type", "t:nowords", "t:7contpair", "g:7pair"},
         {"t:7contpair"}},
        {"unrelated items stay",
         {"h:selfdrawwin", "g:normalhigh", "t:nowords"},
         {"h:selfdrawwin", "g:normalhigh", "t:nowords"}},
    };
    for (const Case& c : cases) {
        FanItems items = itemsOf(c.before);
        removeOverlaps(items);
        EXPECT_EQ(named(items), c.after) << c.name;
    }
}

TEST(FanCount, ItemsOverlapsValuesAndCap) {
    struct Case {
        std::string name;
        Win win;
        std::set<std::string> items;
        int total, fan;
    };
    // Rows that do not set hkorgd use rule set 1. The first and third rows hold the same groups:
    // rule set 1 gives 8, while rule set 3 adds g:oldyoung for 123p and 789p and reaches 16. A row
    // expecting h:noflower must empty flowers, as a Win starts with one. The rows for laststep 40
    // and 50 give no tiles, so that step alone makes the score.
    const std::vector<Case> cases = {
        {"small three dragons shows no dragon pongs",
         {.groups = "P5z | P6z J7z C123p C789p'"},
         {"h:small3dollar", "h:mix1type"},
         8,
         8},
        {"Hong Kong tables stop at 13",
         {.groups = "P5z P6z | P7z C123p' J11p", .flowers = {}},
         {"h:big3dollar", "h:mix1type", "h:noflower"},
         17,
         13},
        {"other tables use their own values and do not cap",
         {.groups = "P5z | P6z J7z C123p C789p'", .hkorgd = 3},
         {"h:small3dollar", "h:mix1type", "g:oldyoung"},
         16,
         16},
        {"four concealed pongs self-drawn keep the self-draw",
         {.groups = "| P1p P3s P5m P7p J99s", .selfdraw = 1, .hkorgd = 3},
         {"h:selfdrawwin", "h:pairpair", "h:4darkcol"},
         46,
         46},
        {"two identical chows and a straight make a two-headed dragon",
         {.groups = "| C123p C123p C456p C789p' J55s", .hkorgd = 4},
         {"h:doorclear", "h:bigchicken", "g:2headdragon", "g:oldyoung", "g:no1type", "g:258eye"},
         17,
         17},
        {"Hong Kong tables check no Guangdong items",
         {.groups = "| C123p C123p C456p C789p' J55s"},
         {"h:doorclear", "h:bigchicken"},
         2,
         2},
        {"seven consecutive pairs at the third table",
         {.hand = "22334455667788p", .splisten = 2, .hkorgd = 5},
         {"g:no91", "t:7contpair"},
         43,
         43},
        {"seven flowers at a Hong Kong table", {.laststep = 40}, {"h:7flower"}, 3, 3},
        {"seven flowers elsewhere", {.laststep = 40, .hkorgd = 5}, {"h:7flower"}, 15, 15},
        {"eight flowers", {.laststep = 50, .hkorgd = 3}, {"h:bigflower"}, 40, 40},
        {"any other special step scores nothing",
         {.groups = "| C123p C456p C234s C789m' J55p", .laststep = 45},
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        // t has to outlive the calls below, since its context points at the seats inside it.
        // selfdraw is passed separately because Table does not store it.
        const Table t(c.win);
        const FanCount count = countFan(t.winner(), c.win.selfdraw, t.context);
        EXPECT_EQ(named(count.items), c.items) << c.name;
        // total is the sum before the cap and fan the result after it, as in 17 and 13 at a Hong
        // Kong table.
        EXPECT_EQ(count.total, c.total) << c.name;
        EXPECT_EQ(count.fan, c.fan) << c.name;
    }
}

TEST(FanPrecount, NoOverlapsNoDerivedItemsNoThirdTable) {
    struct Case {
        std::string name;
        Win win;
        int precount;
        int count;
    };
    // The pre-count can land on either side of the full count, so neither bounds the other. At the
    // Hong Kong table it gives 10 against 8, keeping the two dragon pongs that h:small3dollar
    // would clear; for the consecutive pairs it gives 28 against 43, without t:7contpair.
    const std::vector<Case> cases = {
        {"the self-draw is counted beside nobeg",
         {.groups = "| C123p C567p P2s C789m J99p", .selfdraw = 1, .flowers = {}, .hkorgd = 3},
         5,
         4},
        {"normalhigh and cleandragon are counted, not the two-headed dragon",
         {.groups = "| C123p C123p C456p C789p' J55s", .hkorgd = 3},
         13,
         17},
        {"Hong Kong values and no overlaps at Hong Kong tables",
         {.groups = "P5z | P6z J7z C123p C789p'"},
         10,
         8},
        {"pre-count values and no third table",
         {.hand = "22334455667788p", .splisten = 2, .hkorgd = 5},
         28,
         43},
        {"seven flowers", {.laststep = 40, .hkorgd = 3}, 10, 15},
        {"eight flowers at a Hong Kong table", {.laststep = 50}, 13, 13},
    };
    for (const Case& c : cases) {
        const Table t(c.win);
        EXPECT_EQ(precountfan(t.winner(), c.win.selfdraw, t.context), c.precount) << c.name;
        EXPECT_EQ(countFan(t.winner(), c.win.selfdraw, t.context).fan, c.count) << c.name;
    }
}

TEST(FanCount, ScoredItemsInPanelOrder) {
    FanItems items = itemsOf({"t:listened", "g:nobeg", "h:noflower", "h:selfdrawwin"});
    // The order comes from the tables, not from the names above: Hong Kong, Guangdong, then the
    // third, and by item number within a table. h:selfdrawwin is listed beside g:nobeg, so
    // scoredItems itself removes no overlaps.
    const std::vector<ScoredItem> shown = scoredItems(items, RuleSet(5));
    std::vector<std::string> order;
    for (const ScoredItem& s : shown)
        order.push_back(fanPicture(s.table, s.item->number) + "=" + std::to_string(s.value));
    EXPECT_EQ(order, (std::vector<std::string>{"Pic/UI/h1=1", "Pic/UI/h6=1", "Pic/UI/z2=3",
                                               "Pic/UI/zz19=1"}));
}

TEST(FanItemTables, ValuesFollowTheTable) {
    const FanItem& sevenFlowers = kHkFanItems[hkfan::sevenflower];
    EXPECT_EQ(fanValue(sevenFlowers, RuleSet(2)), 3);
    EXPECT_EQ(fanValue(sevenFlowers, RuleSet(4)), 15);
    EXPECT_EQ(fanValue(kHkFanItems[hkfan::bigchicken], RuleSet(0)),
              1);  // unknown mode: Hong Kong values
}

}  // namespace
}  // namespace hk
