#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_groups.hpp"

namespace hk {

namespace {

using namespace fangroups;
using namespace otfan;

template <size_t N>
bool among(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Tiles that look the same upside down: numbers of kind 1 and of kind 0, and as face indexes
// (with the white dragon).
constexpr std::array<int, 6> kMirrorBamboo = {1, 3, 4, 5, 7, 8};
constexpr std::array<int, 4> kMirrorDots = {0, 3, 4, 7};
constexpr std::array<int, 11> kMirrorFaces = {1, 4, 5, 8, 11, 13, 14, 15, 17, 18, 34};
// Kind-1 numbers drawn only in green.
constexpr std::array<int, 5> kGreenBamboo = {1, 2, 3, 5, 7};

// The groups that may make a hand mirror, green or blue, as bits of slot 9 * kind + number: the
// number of a pong, kong or pair, the lowest number of a suit's chow. Each row is then tested by
// one look-up instead of by branches on its kind and shape, which go either way from row to row.
struct ColourSlots {
    uint64_t others = 0, chows = 0;
};

constexpr uint64_t slotBit(int kindcode, int n) { return uint64_t{1} << (9 * kindcode + n); }

// Tiles that look the same upside down: the white dragon, and of dots and bamboo these numbers;
// of chows only bamboo 4-5-6.
constexpr ColourSlots kMirrorSlots = [] {
    ColourSlots m{.others = slotBit(4, 2), .chows = slotBit(4, 2) | slotBit(1, 3)};
    for (int n : kMirrorBamboo) m.others |= slotBit(1, n);
    for (int n : kMirrorDots) m.others |= slotBit(0, n);
    return m;
}();
// Tiles drawn only in green: the green dragon and these bamboo; of chows only bamboo 2-3-4.
constexpr ColourSlots kGreenSlots = [] {
    ColourSlots m{.others = slotBit(4, 1), .chows = slotBit(4, 1) | slotBit(1, 1)};
    for (int n : kGreenBamboo) m.others |= slotBit(1, n);
    return m;
}();
// Tiles drawn only in blue: the winds, the white dragon and the 8 of dots; no chow.
constexpr ColourSlots kBlueSlots = [] {
    ColourSlots m{.others = slotBit(4, 2) | slotBit(0, 7)};
    for (int n = 0; n < 9; ++n) m.others |= slotBit(3, n);
    return m;
}();

// The slots' mask of chows when `chow`, else its mask of the other groups, by arithmetic.
constexpr uint64_t slotsOf(const ColourSlots& slots, unsigned chow) {
    return slots.others ^ ((slots.others ^ slots.chows) & (uint64_t{0} - chow));
}

// Whether every row is a group of the mirror, the green and the blue slots, as bits 0, 1, 2, the
// rows read once for the three. The honours' rows are read by their number whatever their type;
// a row of no kind 0..4 is of none, nor one of no number 0..8 but of the winds.
unsigned coloursOfAllRows(const WinArray& w) {
    unsigned mirror = 1, green = 1, blue = 1;
#pragma GCC unroll 5
    for (const WinRow& g : w) {
        const unsigned chow = asBit(isChow(g));
        const int n = pick((chow & asBit(isSuit(g))) != 0, lowest(g), number(g));
        const unsigned numbered = asBit(inRange(n, 0, 8));
        const unsigned valid = asBit(inRange(kind(g), 0, 4)) & (numbered | asBit(kind(g) == 3));
        const auto at = static_cast<unsigned>(9 * kind(g) + pick(numbered != 0, n, 0)) & 63u;
        mirror &= valid & static_cast<unsigned>(slotsOf(kMirrorSlots, chow) >> at);
        green &= valid & static_cast<unsigned>(slotsOf(kGreenSlots, chow) >> at);
        blue &= valid & static_cast<unsigned>(slotsOf(kBlueSlots, chow) >> at);
    }
    return (mirror & 1u) | (green & 1u) << 1 | (blue & 1u) << 2;
}

// Two chows of one suit three numbers apart: a run of six.
bool sixInARow(const WinArray& w, const SuitMasks& m, const FanLog& log) {
    // Read off the suits' chows by lowest number: most hands have none, and the log names the
    // first pair of rows that has one.
    if (((m.chows[0] & m.chows[0] >> 3) | (m.chows[1] & m.chows[1] >> 3) |
         (m.chows[2] & m.chows[2] >> 3)) == 0)
        return false;
    for (int r = 0; r < 4; ++r) {
        if (!isChow(w[r])) continue;
        for (int j = r + 1; j < kGroups; ++j) {
            if (!sameSuitChows(w[r], w[j]) || std::abs(lowest(w[r]) - lowest(w[j])) != 3) continue;
            if (log)
                log("temp1=" + std::to_string(lowest(w[r])) +
                    " temp2=" + std::to_string(lowest(w[j])));
            return true;
        }
    }
    return false;
}

// Whether some suit holds pongs or kongs of `length` consecutive numbers.
bool consecutivePongs(const SuitMasks& m, int length) {
    for (unsigned run : m.pongsOrKongs) {
        for (int k = 1; k < length; ++k) run &= run >> 1;
        if (run != 0) return true;
    }
    return false;
}

// Exactly four chows before the first pong or kong, the later three balanced on the first.
bool fourChowsBalanced(const WinArray& w) {
    int m[4];
    int chows = 0;
    for (const WinRow& g : w) {
        if (isPongOrKong(g)) break;
        if (!isChow(g)) continue;
        if (chows == 4) return false;
        m[chows++] = lowest(g);
    }
    return chows == 4 && 3 * m[0] == m[1] + m[2] + m[3];
}

void checkGroups(const player& p, const RowFacts& f, const FanLog& log, ThirdItems& items) {
    const WinArray& w = p.winarray;
    items[nowords] = f.honours == 0;
    const SuitMasks& masks = f.masks;
    items[halfdragon] = sixInARow(w, masks, log);
    items[twohappy] = twoSuitsShare(masks.chows);
    items[twotype1col] = twoSuitsShare(masks.pongsOrKongs);
    const int pair = firstRow(f.pairs & f.suits);
    if (pair >= 0) {
        const int eye = number(w[pair]);
        items[threetype1cols] =
            rowCount(rowsWhere(w, [&](const WinRow& g) { return asBit(number(g) == eye); }) &
                     f.pongsOrKongs & f.suits) == 2;
    }
    items[twodarkcol] = rowCount(f.concealedPongs) == 2;
    const int kongs = rowCount(f.kongs);
    items[twosteel] = kongs == 2;
    items[threesteel] = kongs == 3;
    const unsigned colours = coloursOfAllRows(w);
    items[mirror] = colours & 1u;
    items[big3wind] = rowCount(f.winds & ~f.pairs) == 3;
    items[threecontcol] = consecutivePongs(masks, 3);
    items[fourcontcol] = consecutivePongs(masks, 4);
    items[fournormalhigh] = fourChowsBalanced(w);
    items[allgreen] = colours >> 1 & 1u;
    items[allblue] = colours >> 2 & 1u;
}

// Seven pairs of consecutive faces of one suit, read with the winning tile put into order.
bool consecutivePairs(const std::vector<int>& hand) {
    std::array<int, 14> h;
    std::copy(hand.begin(), hand.begin() + 14, h.begin());
    const auto place = std::find_if(h.begin(), h.begin() + 13, [&](int t) { return t > h[13]; });
    std::rotate(place, h.begin() + 13, h.end());
    if (h[12] > 107 || tileFace(h[12]) <= 5) return false;
    for (int j = 2; j <= 12; j += 2)
        if (faceIndex(h[j]) != faceIndex(h[j - 2]) + 1) return false;
    return true;
}

void checkSevenPairs(const player& p, ThirdItems& items) {
    const std::vector<int>& h = p.handlist;
    items[nowords] = std::none_of(h.begin(), h.end(), [](int t) { return t > 107; });
    items[mirror] =
        std::all_of(h.begin(), h.end(), [](int t) { return among(kMirrorFaces, faceIndex(t)); });
    if (h.size() >= 14) items[sevencontpair] = consecutivePairs(h);
}

}  // namespace

ThirdItems otwincheckfan(const player& p, int /*selfwini*/, int /*laststepi*/,
                         const FanContext& table, const RowFacts& facts, const FanLog& log) {
    ThirdItems items{};
    items[listened] = p.listenind == 3;
    const int unseen = findremaincard2(faceOf(table.activecard), table.seats);
    items[eatdead] = unseen == 1;
    items[eatlive] = unseen == 4;
    if (p.splisten == 0) {
        checkGroups(p, facts, log, items);
    } else if (p.splisten == 2) {
        checkSevenPairs(p, items);
    }
    return items;
}

ThirdItems otwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table) {
    return otwincheckfan(p, selfwini, laststepi, table, rowFacts(p.winarray), table.log);
}

}  // namespace hk
