#pragma once

#include <array>
#include <string>
#include <string_view>

#include "table/rules/vocabulary.hpp"

namespace hk {

// The three item tables a win is scored under. Item arrays are indexed by item number; slot 0 of
// every table is unused and a slot holds 1 when its item applies.
enum class FanTable { hongkong, guangdong, third };

using HkItems = std::array<int, 35>;     // items 1..34
using GdItems = std::array<int, 39>;     // items 1..38
using ThirdItems = std::array<int, 20>;  // items 1..19

// All three arrays of one win; a table that was not checked stays all 0.
struct FanItems {
    HkItems hk{};
    GdItems gd{};
    ThirdItems ot{};
};

struct FanItem {
    int number = 0;
    std::string_view code;  // the item's identifier, as the log names it
    std::string_view name;  // the item's customary Chinese name
    int hkvalue = 0;        // fan at Hong Kong tables (only Hong Kong items are scored there)
    int value = 0;          // fan at the Guangdong and third tables
    int precount = 0;       // what a computer's pre-count at those tables adds for it
};

// Rows indexed by item number; row 0 is a blank placeholder.
// number, identifier, name, fan at Hong Kong tables, fan elsewhere, pre-count elsewhere
inline constexpr std::array<FanItem, 35> kHkFanItems = {{
    {},
    {1, "selfdrawwin", "自摸", 1, 1, 1},
    {2, "boss", "莊家", 1, 1, 1},
    {3, "tablewind", "圈風", 1, 1, 1},
    {4, "doorwind", "門風", 1, 1, 1},
    {5, "flowerwind", "正花", 1, 1, 1},
    {6, "noflower", "無花", 1, 1, 1},
    {7, "中", "中", 1, 1, 1},
    {8, "發", "發", 1, 1, 1},
    {9, "白", "白", 1, 1, 1},
    {10, "doorclear", "門前清", 1, 1, 1},
    {11, "robsteel", "搶槓", 1, 1, 1},
    {12, "bigchicken", "平糊", 1, 3, 3},
    {13, "steeldrawwin", "槓上自摸", 1, 5, 5},
    {14, "lastmoon", "海底撈月", 1, 5, 5},
    {15, "1tableflower", "一台花", 2, 5, 5},
    {16, "pairpair", "對對糊", 3, 5, 5},
    {17, "mix1type", "混一色", 3, 5, 5},
    {18, "7flower", "七搶一", 3, 15, 10},
    {19, "small3dollar", "小三元", 5, 10, 10},
    {20, "clean1type", "清一色", 7, 15, 15},
    {21, "mix91", "混么九", 8, 15, 15},
    {22, "big3dollar", "大三元", 13, 40, 40},
    {23, "13back", "十三么", 13, 40, 40},
    {24, "small4happy", "小四喜", 13, 40, 40},
    {25, "big4happy", "大四喜", 13, 40, 40},
    {26, "allword", "字一色", 13, 40, 40},
    {27, "clean91", "清么九", 13, 40, 40},
    {28, "4darkcol", "坎坎糊", 13, 40, 40},
    {29, "skywin", "天糊", 13, 40, 40},
    {30, "groundwin", "地糊", 13, 40, 40},
    {31, "bigflower", "八仙過海", 13, 40, 40},
    {32, "18men", "十八羅漢", 13, 40, 40},
    {33, "9999", "九子連環", 13, 40, 40},
    {34, "2steelwin", "槓上槓", 13, 40, 40},
}};

// Guangdong and third-table items are never scored at Hong Kong tables: their Hong Kong column
// is 0.
inline constexpr std::array<FanItem, 39> kGdFanItems = {{
    {},
    {1, "no91", "斷么", 0, 3, 3},
    {2, "nobeg", "不求人", 0, 3, 3},
    {3, "no1type", "缺一門", 0, 1, 1},
    {4, "258eye", "二五八將", 0, 1, 1},
    {5, "singleside", "邊張", 0, 1, 1},
    {6, "onehole", "嵌張", 0, 1, 1},
    {7, "singlelisten", "單吊", 0, 1, 1},
    {8, "allbeg", "全求人", 0, 3, 3},
    {9, "normalhigh", "一般高", 0, 1, 1},
    {10, "5doors", "五門齊", 0, 5, 5},
    {11, "4in1", "四歸一", 0, 3, 3},
    {12, "allbing91", "純全帶么", 0, 3, 3},
    {13, "cleandragon", "清龍", 0, 5, 5},
    {14, "oldyoung", "老少副", 0, 1, 1},
    {15, "oldyoungc", "老少刻", 0, 1, 1},
    {16, "3type1line", "三色同順", 0, 5, 5},
    {17, "big7pair", "兩般高", 0, 10, 8},
    {18, "clean4col", "四碰", 0, 1, 1},
    {19, "3darkcol", "三暗刻", 0, 5, 5},
    {20, "7pair", "七對子", 0, 15, 10},
    {21, "toohigh", "一色三同順", 0, 20, 20},
    {22, "allwith1", "全帶將", 0, 15, 15},
    {23, "3number", "三數", 0, 15, 15},
    {24, "2number", "兩數", 0, 30, 30},
    {25, "4in3", "四歸二", 0, 5, 5},
    {26, "4in4", "四歸四", 0, 15, 15},
    {27, "allbig", "全大", 0, 15, 10},
    {28, "allmiddle", "全中", 0, 15, 10},
    {29, "allsmall", "全小", 0, 15, 10},
    {30, "3typedragon", "三色龍", 0, 1, 1},
    {31, "mixdragon", "混龍", 0, 1, 1},
    {32, "2headdragon", "雙頭龍", 0, 10, 10},
    {33, "3type1col", "三色同刻", 0, 5, 5},
    {34, "selfrobself", "自搶槓", 0, 1, 1},
    {35, "stepstephigh", "步步高", 0, 15, 8},
    {36, "13bad", "十三爛", 0, 7, 7},
    {37, "14bad", "十四爛", 0, 20, 20},
    {38, "middle5", "嵌五", 0, 1, 1},
}};

// The third table is not pre-counted; its pre-count column repeats the value.
inline constexpr std::array<FanItem, 20> kThirdFanItems = {{
    {},
    {1, "nowords", "無字", 0, 1, 1},
    {2, "eatdead", "絕張", 0, 1, 1},
    {3, "eatlive", "生張", 0, 1, 1},
    {4, "halfdragon", "連六", 0, 1, 1},
    {5, "2happy", "喜相逢", 0, 1, 1},
    {6, "2type1col", "雙同刻", 0, 1, 1},
    {7, "3type1cols", "三色同刻將", 0, 3, 3},
    {8, "2darkcol", "雙暗刻", 0, 3, 3},
    {9, "2steel", "雙槓", 0, 3, 3},
    {10, "3steel", "三槓", 0, 15, 15},
    {11, "mirror", "推不倒", 0, 7, 7},
    {12, "big3wind", "三風刻", 0, 20, 20},
    {13, "3contcol", "三連刻", 0, 15, 15},
    {14, "4contcol", "四連刻", 0, 40, 40},
    {15, "4normalhigh", "一色四同順", 0, 40, 40},
    {16, "allgreen", "綠一色", 0, 40, 40},
    {17, "allblue", "藍一色", 0, 40, 40},
    {18, "7contpair", "連七對", 0, 40, 40},
    {19, "listened", "報聽", 0, 1, 1},
}};

namespace detail {
template <size_t N>
constexpr bool numberedByRow(const std::array<FanItem, N>& table) {
    for (size_t i = 0; i < N; ++i)
        if (table[i].number != static_cast<int>(i)) return false;
    return true;
}
}  // namespace detail
static_assert(detail::numberedByRow(kHkFanItems) && detail::numberedByRow(kGdFanItems) &&
              detail::numberedByRow(kThirdFanItems));

// Rule-set codes 1 and 2 (and 0, a table mode outside the known ones, which checks only the Hong
// Kong items) score with Hong Kong values, the 13-fan cap and the Hong Kong payment.
constexpr bool hongKongTable(RuleSet rules) { return rules.scoresHongKongOnly(); }

// The fan an item adds to the count at a table with rule-set code hkorgd.
constexpr int fanValue(const FanItem& item, RuleSet rules) {
    return hongKongTable(rules) ? item.hkvalue : item.value;
}

// The item picture: "Pic/UI/h", "Pic/UI/z" or "Pic/UI/zz" followed by the item number.
std::string fanPicture(FanTable table, int number);

// Item numbers, named after the item identifiers (names that start with a digit are spelled out).
namespace hkfan {
inline constexpr int selfdrawwin = 1, boss = 2, tablewind = 3, doorwind = 4, flowerwind = 5,
                     noflower = 6, red = 7, green = 8, white = 9, doorclear = 10, robsteel = 11,
                     bigchicken = 12, steeldrawwin = 13, lastmoon = 14, onetableflower = 15,
                     pairpair = 16, mix1type = 17, sevenflower = 18, small3dollar = 19,
                     clean1type = 20, mix91 = 21, big3dollar = 22, thirteenback = 23,
                     small4happy = 24, big4happy = 25, allword = 26, clean91 = 27, fourdarkcol = 28,
                     skywin = 29, groundwin = 30, bigflower = 31, eighteenmen = 32, ninenines = 33,
                     twosteelwin = 34;
}  // namespace hkfan

namespace gdfan {
inline constexpr int no91 = 1, nobeg = 2, no1type = 3, eye258 = 4, singleside = 5, onehole = 6,
                     singlelisten = 7, allbeg = 8, normalhigh = 9, fivedoors = 10, fourin1 = 11,
                     allbing91 = 12, cleandragon = 13, oldyoung = 14, oldyoungc = 15,
                     threetype1line = 16, big7pair = 17, clean4col = 18, threedarkcol = 19,
                     sevenpair = 20, toohigh = 21, allwith1 = 22, threenumber = 23, twonumber = 24,
                     fourin3 = 25, fourin4 = 26, allbig = 27, allmiddle = 28, allsmall = 29,
                     threetypedragon = 30, mixdragon = 31, twoheaddragon = 32, threetype1col = 33,
                     selfrobself = 34, stepstephigh = 35, thirteenbad = 36, fourteenbad = 37,
                     middle5 = 38;
}  // namespace gdfan

namespace otfan {
inline constexpr int nowords = 1, eatdead = 2, eatlive = 3, halfdragon = 4, twohappy = 5,
                     twotype1col = 6, threetype1cols = 7, twodarkcol = 8, twosteel = 9,
                     threesteel = 10, mirror = 11, big3wind = 12, threecontcol = 13,
                     fourcontcol = 14, fournormalhigh = 15, allgreen = 16, allblue = 17,
                     sevencontpair = 18, listened = 19;
}  // namespace otfan

}  // namespace hk
