#include <algorithm>
#include <array>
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

constexpr bool isWhiteDragon(const WinRow& g) { return kind(g) == 4 && number(g) == 2; }

// Function objects, so that the row scans inline them.
constexpr auto mirrorGroup = [](const WinRow& g) {
    if (kind(g) == 1) return isChow(g) ? lowest(g) == 3 : among(kMirrorBamboo, number(g));
    if (kind(g) == 0) return !isChow(g) && among(kMirrorDots, number(g));
    return isWhiteDragon(g);
};

constexpr auto greenGroup = [](const WinRow& g) {
    if (kind(g) == 1) return isChow(g) ? lowest(g) == 1 : among(kGreenBamboo, number(g));
    return kind(g) == 4 && number(g) == 1;
};

constexpr auto blueGroup = [](const WinRow& g) {
    if (isChow(g)) return false;
    return kind(g) == 3 || isWhiteDragon(g) || (kind(g) == 0 && number(g) == 7);
};

// Two chows of one suit three numbers apart: a run of six.
bool sixInARow(const WinArray& w, const FanLog& log) {
    // Looked for without branches first: most hands have none, and the log names the first.
    unsigned found = 0;
    for (int r = 0; r < 4; ++r)
        for (int j = r + 1; j < kGroups; ++j)
            found |=
                sameSuitChowsBit(w[r], w[j]) & asBit(std::abs(lowest(w[r]) - lowest(w[j])) == 3);
    if (found == 0) return false;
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
    items[halfdragon] = sixInARow(w, log);
    const SuitMasks& masks = f.masks;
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
    items[mirror] = all(w, mirrorGroup);
    items[big3wind] = rowCount(f.winds & ~f.pairs) == 3;
    items[threecontcol] = consecutivePongs(masks, 3);
    items[fourcontcol] = consecutivePongs(masks, 4);
    items[fournormalhigh] = fourChowsBalanced(w);
    items[allgreen] = all(w, greenGroup);
    items[allblue] = all(w, blueGroup);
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
