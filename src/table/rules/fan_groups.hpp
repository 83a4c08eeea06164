#pragma once

#include <algorithm>
#include <array>
#include <bit>

#include "table/rules/player.hpp"
#include "table/rules/win_split.hpp"

// Readings of one group-table row, shared by the item checks. The predicates are function
// objects so that the row scans below inline them.
namespace hk::fangroups {

constexpr int kGroups = 5;

// Group types of a winarray row.
constexpr int kConcealedKong = kGroupConcealedKong, kAddedKong = kGroupAddedKong,
              kExposedKong = kGroupExposedKong, kPong = kGroupPong, kChow = kGroupChow,
              kPair = kGroupPair;

constexpr int type(const WinRow& g) { return g[0]; }
constexpr int kind(const WinRow& g) { return g[1]; }
// A group's number is its first face number.
constexpr int number(const WinRow& g) { return g[3]; }

// Ranges of codes are tested as one unsigned comparison, the row scans being the checks' main
// cost.
constexpr bool inRange(int value, int low, int high) {
    return static_cast<unsigned>(value - low) <= static_cast<unsigned>(high - low);
}

inline constexpr auto isKong = [](const WinRow& g) {
    return inRange(g[0], kConcealedKong, kExposedKong);
};
inline constexpr auto isPongOrKong = [](const WinRow& g) {
    return inRange(g[0], kConcealedKong, kPong);
};
inline constexpr auto isChow = [](const WinRow& g) { return g[0] == kChow; };
inline constexpr auto isPair = [](const WinRow& g) { return g[0] == kPair; };
// A concealed kong is a concealed pong with a fourth tile: the items that ask for concealed
// pongs count it too.
inline constexpr auto isConcealedPong = [](const WinRow& g) {
    return (g[0] == kPong && g[2] == 1) || g[0] == kConcealedKong;
};
inline constexpr auto isSuit = [](const WinRow& g) { return inRange(g[1], 0, 2); };
inline constexpr auto isHonour = [](const WinRow& g) { return inRange(g[1], 3, 4); };

constexpr int lowest(const WinRow& g) { return std::min(std::min(g[3], g[4]), g[5]); }
// Whether one of columns 3..5 holds face number n.
constexpr bool holds(const WinRow& g, int n) { return g[3] == n || g[4] == n || g[5] == n; }

constexpr bool sameSuitChows(const WinRow& a, const WinRow& b) {
    return isChow(a) && isChow(b) && kind(a) == kind(b);
}

constexpr int concealedSum(const WinArray& w) {
    int sum = 0;
    for (const WinRow& g : w) sum += g[2];
    return sum;
}

template <class Pred>
constexpr bool all(const WinArray& w, Pred pred) {
    return std::all_of(w.begin(), w.end(), pred);
}
template <class Pred>
constexpr bool any(const WinArray& w, Pred pred) {
    return std::any_of(w.begin(), w.end(), pred);
}
template <class Pred>
constexpr int count(const WinArray& w, Pred pred) {
    return static_cast<int>(std::count_if(w.begin(), w.end(), pred));
}

// Per suit, bit n set when a group of that shape has (lowest) number n: what the items that compare
// numbers across suits or along a suit read.
struct SuitMasks {
    unsigned chows[3] = {};         // by lowest number
    unsigned pongsOrKongs[3] = {};  // types 1..4
    unsigned pongs[3] = {};         // type 4 only
};

constexpr SuitMasks suitMasks(const WinArray& w) {
    SuitMasks m;
    for (const WinRow& g : w) {
        if (!isSuit(g)) continue;
        if (isChow(g) && lowest(g) >= 0 && lowest(g) <= 8) m.chows[kind(g)] |= 1u << lowest(g);
        if (!isPongOrKong(g) || number(g) < 0 || number(g) > 8) continue;
        m.pongsOrKongs[kind(g)] |= 1u << number(g);
        if (type(g) == kPong) m.pongs[kind(g)] |= 1u << number(g);
    }
    return m;
}

// Whether one suit's mask holds all the given bits.
constexpr bool someSuitHas(const unsigned (&masks)[3], unsigned bits) {
    for (unsigned m : masks)
        if ((m & bits) == bits) return true;
    return false;
}

// Whether two suits share a bit.
constexpr bool twoSuitsShare(const unsigned (&m)[3]) {
    return ((m[0] & m[1]) | (m[0] & m[2]) | (m[1] & m[2])) != 0;
}

// The facts of the five rows that the item checks of all three tables read, worked out once per
// count in one pass without branches: bit r of a mask is set when row r is of that sort.
struct RowFacts {
    unsigned chows = 0, pairs = 0;
    unsigned pongs = 0;           // type 4 only
    unsigned kongs = 0;           // types 1..3
    unsigned pongsOrKongs = 0;    // types 1..4
    unsigned concealedPongs = 0;  // as `isConcealedPong`
    unsigned suits = 0, honours = 0;
    unsigned winds = 0, dragons = 0;  // kinds 3 and 4
    unsigned ends = 0;                // number 0 or 8
    unsigned touchesEnds = 0;         // a chow holding a 1 or a 9, another group numbered 0 or 8
    int concealed = 0;                // the concealed flags added up
    SuitMasks masks;  // the numbers of the suits' chows, pongs and kongs (when asked for)
};

constexpr unsigned kAllRows = (1u << kGroups) - 1;

// The rows of a mask of the five rows.
constexpr int rowCount(unsigned rows) {
    constexpr int kBits[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                               1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};
    return kBits[rows & kAllRows];
}

// The first row of a mask, or -1.
constexpr int firstRow(unsigned rows) { return rows == 0 ? -1 : std::countr_zero(rows); }

// The facts of the rows `w`; the suits' masks only `withMasks` (the Hong Kong items read none).
constexpr RowFacts rowFacts(const WinArray& w, bool withMasks = true) {
    // The rows by type code and by kind code (any other code in the last slot).
    std::array<unsigned, 8> byType{}, byKind{};
    unsigned flagged = 0, ends = 0, chowEnds = 0;
    RowFacts f;
    for (int r = 0; r < kGroups; ++r) {
        const WinRow& g = w[r];
        const unsigned bit = 1u << r;
        byType[std::min(static_cast<unsigned>(type(g)), 7u)] |= bit;
        byKind[std::min(static_cast<unsigned>(kind(g)), 7u)] |= bit;
        flagged |= g[2] == 1 ? bit : 0;
        ends |= number(g) == 0 || number(g) == 8 ? bit : 0;
        chowEnds |= holds(g, 0) || holds(g, 8) ? bit : 0;
        f.concealed += g[2];
    }
    f.chows = byType[kChow];
    f.pairs = byType[kPair];
    f.pongs = byType[kPong];
    f.kongs = byType[kConcealedKong] | byType[kAddedKong] | byType[kExposedKong];
    f.pongsOrKongs = f.kongs | f.pongs;
    f.concealedPongs = (f.pongs & flagged) | byType[kConcealedKong];
    f.suits = byKind[0] | byKind[1] | byKind[2];
    f.honours = byKind[3] | byKind[4];
    f.winds = byKind[3];
    f.dragons = byKind[4];
    f.ends = ends;
    f.touchesEnds = (f.chows & chowEnds) | (~f.chows & kAllRows & ends);
    if (withMasks) f.masks = suitMasks(w);
    return f;
}

// The first pair in row order, or -1.
constexpr int firstPair(const WinArray& w) {
    for (int r = 0; r < kGroups; ++r)
        if (isPair(w[r])) return r;
    return -1;
}

}  // namespace hk::fangroups
