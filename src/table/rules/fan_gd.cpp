#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_groups.hpp"

namespace hk {

namespace {

using namespace fangroups;
using namespace gdfan;

constexpr int kNoTwins = 10;  // the lowest number recorded when no chow has an identical twin

// Per row: how many later chows of the row's suit start at the same number (0 for non-chows).
std::array<int, kGroups> laterTwins(const WinArray& w) {
    std::array<int, kGroups> twins{};
    for (int r = 0; r < kGroups; ++r)
        for (int j = r + 1; j < kGroups; ++j)
            twins[r] += static_cast<int>(twinChowsBit(w[r], w[j]));
    return twins;
}

// The lowest number of the first chow with an identical later chow, or kNoTwins.
int identicalChows(const WinArray& w, const std::array<int, kGroups>& twins, const FanLog& log) {
    for (int r = 0; r < 4; ++r) {
        if (twins[r] == 0) continue;
        const int l = lowest(w[r]);
        if (log) log("smallest1=" + std::to_string(l) + " sm2=" + std::to_string(l));
        return l;
    }
    return kNoTwins;
}

// Wait marks of the single waiting face v in one chow: an edge wait, a closed wait or neither.
void checkWait(const player& p, GdItems& items) {
    if (p.listenlist.size() != 1 || p.listenlist[0] > 27 || p.listenlist[0] < 1) return;
    const int s = (p.listenlist[0] - 1) / 9;
    const int v = (p.listenlist[0] - 1) % 9;
    const int m = static_cast<int>(std::min<size_t>(p.openlist.size(), kGroups));
    for (int r = m; r < kGroups; ++r) {
        const WinRow& g = p.winarray[r];
        if (!isChow(g) || kind(g) != s) continue;
        bool two = false, one = false, equal = false;
        for (int c = 3; c <= 5; ++c) {
            two = two || g[c] == v - 2 || g[c] == v + 2;
            one = one || g[c] == v - 1 || g[c] == v + 1;
            equal = equal || g[c] == v;
        }
        if (two && one && equal) {
            items[singleside] = 1;
            return;
        }
        if (one && equal) {
            items[onehole] = 1;
            items[middle5] = v == 4;
            return;
        }
    }
    items[singlelisten] = 1;
}

// Four chows of one suit, found from row 0 or 1, that all hold one of the first chow's numbers.
bool fourChowsShareNumber(const WinArray& w) {
    for (int r = 0; r < 2; ++r) {
        const auto later = [&](const WinRow& g) { return &g > &w[r] && sameSuitChows(w[r], g); };
        if (!isChow(w[r]) || count(w, later) != 3) continue;
        for (int c = 3; c <= 5; ++c) {
            const int x = w[r][c];
            if (all(w, [&](const WinRow& g) { return !later(g) || holds(g, x); })) return true;
        }
        return false;
    }
    return false;
}

// What the whole hand is made of: kinds present, the range of its numbers, its chows.
struct Shape {
    unsigned kinds = 0;     // bit k: a group of kind code k
    int low = 8, high = 0;  // over chows' three numbers and other groups' number
    int chows = 0;
};

Shape shapeOf(const WinArray& w, const RowFacts& f) {
    Shape shape;
    shape.kinds = f.kinds & 0b11111;
    shape.chows = rowCount(f.chows);
    for (const WinRow& g : w) {
        shape.low = lesser(shape.low, pick(isChow(g), lowest(g), number(g)));
        shape.high = greater(shape.high, pick(isChow(g), highest(g), number(g)));
    }
    return shape;
}

constexpr unsigned kStraight = 1u << 0 | 1u << 3 | 1u << 6;  // runs 1-2-3, 4-5-6, 7-8-9

// A straight whose runs are spread over three or over two suits.
void checkDragons(const SuitMasks& m, GdItems& items) {
    if (((m.chows[0] | m.chows[1] | m.chows[2]) & kStraight) != kStraight) return;
    int suits = 0;
    for (unsigned chows : m.chows) suits += (chows & kStraight) != 0;
    items[threetypedragon] = suits == 3;
    items[mixdragon] = suits == 2;
}

// Three chows of one suit whose lowest numbers climb by one (a fourth of that suit may join).
bool climbingChows(const WinArray& w) {
    for (int r = 0; r < 3; ++r) {
        if (!isChow(w[r])) continue;
        int a[4] = {lowest(w[r]), 200, 200, 200};
        int n = 1;
        for (int j = r + 1; j < kGroups && n < 4; ++j)
            if (sameSuitChows(w[r], w[j])) a[n++] = lowest(w[j]);
        if (n < 3) continue;
        std::sort(a, a + 4);
        if (a[0] + 1 == a[1] && (a[1] + 1 == a[2] || a[1] + 1 == a[3])) return true;
        if (a[0] + 1 != a[1] && a[1] + 1 == a[2] && a[2] + 1 == a[3]) return true;
    }
    return false;
}

void checkNumbers(int count, GdItems& items) {
    items[threenumber] = count == 3;
    items[twonumber] = count == 2;
}

void checkGroups(const player& p, const RowFacts& f, const FanLog& log, GdItems& items) {
    const WinArray& w = p.winarray;
    const SuitMasks& masks = f.masks;
    const Shape shape = shapeOf(w, f);
    const bool anyHonour = f.honours != 0;
    const bool allSuit = f.suits == kAllRows;

    items[no91] = !anyHonour && f.touchesEnds == 0;
    const int concealed = f.concealed;
    items[nobeg] = concealed == 5;
    items[no1type] = allSuit && std::popcount(shape.kinds) == 2;
    const int pair = firstRow(f.pairs);
    if (pair >= 0 && isSuit(w[pair])) {
        const int eye = number(w[pair]);
        items[eye258] = eye == 1 || eye == 4 || eye == 7;
        items[fourin3] =
            rowCount(rowsWhere(w, [&](const WinRow& g) {
                return asBit(isChow(g)) & asBit(kind(g) == kind(w[pair])) & holdsBit(g, eye);
            })) == 2;
    }
    checkWait(p, items);
    items[allbeg] = concealed == 0;

    const std::array<int, kGroups> twins = laterTwins(w);
    const int twinLow = identicalChows(w, twins, log);
    items[normalhigh] = twinLow != kNoTwins;
    items[fivedoors] = shape.kinds == 0b11111;
    unsigned pongInChow = 0;  // a suit's pong whose number a chow of that suit holds
    for (unsigned pongs = f.pongs & f.suits; pongs != 0; pongs &= pongs - 1) {
        const WinRow& pong = w[std::countr_zero(pongs)];
        pongInChow |= rowsWhere(w, [&](const WinRow& g) {
            return asBit(isChow(g)) & asBit(kind(g) == kind(pong)) & holdsBit(g, number(pong));
        });
    }
    items[fourin1] = pongInChow != 0;
    items[allbing91] = !anyHonour && f.touchesEnds == kAllRows;
    items[cleandragon] = someSuitHas(masks.chows, kStraight);
    // A chow holds a 1 when it starts at 0 and a 9 when it starts at 6.
    constexpr unsigned kEndChows = 1u << 0 | 1u << 6, kEndPongs = 1u << 0 | 1u << 8;
    items[oldyoung] = someSuitHas(masks.chows, kEndChows);
    items[oldyoungc] = someSuitHas(masks.pongs, kEndPongs);
    items[threetype1line] = (masks.chows[0] & masks.chows[1] & masks.chows[2]) != 0;
    if (twinLow != kNoTwins && (f.chows | f.pairs) == kAllRows) {
        for (int r = 0; r < 4 && !items[big7pair]; ++r)
            items[big7pair] = lowest(w[r]) != twinLow && twins[r] > 0;
    }
    items[clean4col] = p.openlist.size() == 4 && all(w, [](const WinRow& g) {
                           return isPair(g) || (type(g) == kPong && g[2] == 0);
                       });
    items[threedarkcol] = rowCount(f.concealedPongs) == 3;
    items[toohigh] = std::find(twins.begin(), twins.begin() + 4, 2) != twins.begin() + 4;
    if (pair >= 0) {
        const int eye = number(w[pair]);
        items[allwith1] = !anyHonour && rowsWhere(w, [&](const WinRow& g) {
                                            return holdsBit(g, eye);
                                        }) == kAllRows;
    }
    if (shape.chows == 0) {
        bool numbers[9] = {};
        for (const WinRow& g : w)
            if (isSuit(g) && number(g) >= 0 && number(g) <= 8) numbers[number(g)] = true;
        checkNumbers((f.winds != 0) + (f.dragons != 0) +
                         static_cast<int>(std::count(numbers, numbers + 9, true)),
                     items);
    }
    items[fourin4] = shape.chows >= 4 && fourChowsShareNumber(w);
    items[allbig] = allSuit && shape.low >= 6;
    items[allmiddle] = allSuit && shape.low >= 3 && shape.high <= 5;
    items[allsmall] = allSuit && shape.high <= 2;
    checkDragons(masks, items);
    items[threetype1col] = (masks.pongs[0] & masks.pongs[1] & masks.pongs[2]) != 0;
    items[stepstephigh] = shape.chows >= 3 && climbingChows(w);
}

// Seven pairs are read from the 14 hand tiles.
void checkSevenPairs(const player& p, GdItems& items) {
    items[sevenpair] = 1;
    const std::vector<int>& h = p.handlist;
    if (h.size() < 14) return;
    items[no91] = std::none_of(h.begin(), h.begin() + 13, [](int t) {
        return tileKind(t) >= 3 || tileFace(t) == 0 || tileFace(t) == 8;
    });
    for (int j = 0; j < 12; ++j)
        if (faceIndex(h[j]) == faceIndex(h[j + 2])) items[fourin1] = 1;
    bool winds = false, dragons = false, numbers[9] = {};
    for (int j = 0; j < 14; ++j) {
        const int t = h[j];
        winds = winds || tileKind(t) == 3;
        dragons = dragons || tileKind(t) == 4;
        if (tileKind(t) <= 2) numbers[tileFace(t)] = true;
    }
    checkNumbers(winds + dragons + static_cast<int>(std::count(numbers, numbers + 9, true)), items);
}

// Thirteen orphans and unrelated tiles: a wait on one face, and whether a pair is held.
void checkUnrelated(const player& p, GdItems& items) {
    items[singlelisten] = p.listenlist.size() == 1;
    const std::vector<int>& h = p.handlist;
    if (p.splisten != 3 || h.size() < 14) return;
    bool pair = false;
    for (int i = 0; i < 13; ++i)
        pair =
            pair || faceIndex(h[i]) == faceIndex(h[i + 1]) || faceIndex(h[i]) == faceIndex(h[13]);
    items[thirteenbad] = pair;
    items[fourteenbad] = !pair;
}

}  // namespace

GdItems gdwincheckfan(const player& p, int /*selfwini*/, int laststepi, const FanContext& /*table*/,
                      const RowFacts& facts, const FanLog& log) {
    GdItems items{};
    if (p.splisten == 0) {
        checkGroups(p, facts, log, items);
    } else if (p.splisten == 2) {
        checkSevenPairs(p, items);
    } else {
        checkUnrelated(p, items);
    }
    items[selfrobself] = laststepi == 9;
    return items;
}

GdItems gdwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table) {
    return gdwincheckfan(p, selfwini, laststepi, table, rowFacts(p.winarray), table.log);
}

}  // namespace hk
