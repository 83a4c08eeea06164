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

// The lesser of a and b, by arithmetic: the comparison decides at random from row to row.
constexpr int lesser(int a, int b) {
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    return static_cast<int>(ua ^ ((ua ^ ub) & -static_cast<unsigned>(b < a)));
}
constexpr int greater(int a, int b) { return a ^ b ^ lesser(a, b); }
// a when `condition`, else b, by arithmetic.
constexpr int pick(bool condition, int a, int b) {
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    return static_cast<int>(ub ^ ((ua ^ ub) & -static_cast<unsigned>(condition)));
}
constexpr int lowest(const WinRow& g) { return lesser(lesser(g[3], g[4]), g[5]); }
constexpr int highest(const WinRow& g) { return greater(greater(g[3], g[4]), g[5]); }

// A condition as 0 or 1. The rows differ from hand to hand at random, so a branch per test of a
// row is mispredicted about half the time and costs more than the tests: the row checks combine
// their tests as bits instead.
constexpr unsigned asBit(bool condition) { return condition ? 1u : 0u; }

// Whether one of columns 3..5 holds face number n.
constexpr unsigned holdsBit(const WinRow& g, int n) {
    return asBit(g[3] == n) | asBit(g[4] == n) | asBit(g[5] == n);
}
constexpr bool holds(const WinRow& g, int n) { return holdsBit(g, n) != 0; }

constexpr unsigned sameSuitChowsBit(const WinRow& a, const WinRow& b) {
    return asBit(isChow(a)) & asBit(isChow(b)) & asBit(kind(a) == kind(b));
}
constexpr bool sameSuitChows(const WinRow& a, const WinRow& b) {
    return sameSuitChowsBit(a, b) != 0;
}
// Chows of one suit that start at one number.
constexpr unsigned twinChowsBit(const WinRow& a, const WinRow& b) {
    return sameSuitChowsBit(a, b) & asBit(lowest(a) == lowest(b));
}

// The rows r (bit r) for which `test` gives 1, every row tested.
template <class Test>
constexpr unsigned rowsWhere(const WinArray& w, Test test) {
    unsigned rows = 0;
    for (int r = 0; r < 5; ++r) rows |= test(w[r]) << r;
    return rows;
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
    // Rows of no suit go to a fourth, unread slot; a bit is shifted in only for numbers 0..8.
    unsigned chows[4] = {}, pongsOrKongs[4] = {}, pongs[4] = {};
    for (const WinRow& g : w) {
        const unsigned slot = isSuit(g) ? static_cast<unsigned>(kind(g)) : 3u;
        const int low = lowest(g), n = number(g);
        const unsigned lowbit = asBit(inRange(low, 0, 8)) << (static_cast<unsigned>(low) & 15u);
        const unsigned numberbit = asBit(inRange(n, 0, 8)) << (static_cast<unsigned>(n) & 15u);
        chows[slot] |= isChow(g) ? lowbit : 0u;
        pongsOrKongs[slot] |= isPongOrKong(g) ? numberbit : 0u;
        pongs[slot] |= type(g) == kPong ? numberbit : 0u;
    }
    SuitMasks m;
    for (int k = 0; k < 3; ++k) {
        m.chows[k] = chows[k];
        m.pongsOrKongs[k] = pongsOrKongs[k];
        m.pongs[k] = pongs[k];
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
    unsigned kinds = 0;        // bit k when a row is of kind code k, 0..6; bit 7 for any other code
    unsigned ends = 0;         // number 0 or 8
    unsigned touchesEnds = 0;  // a chow holding a 1 or a 9, another group numbered 0 or 8
    int concealed = 0;         // the concealed flags added up
    SuitMasks masks;           // the numbers of the suits' chows, pongs and kongs (when asked for)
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
    unsigned flagged = 0, ends = 0, chowEnds = 0, kinds = 0;
    RowFacts f;
    for (int r = 0; r < kGroups; ++r) {
        const WinRow& g = w[r];
        const unsigned bit = 1u << r;
        byType[std::min(static_cast<unsigned>(type(g)), 7u)] |= bit;
        const unsigned kindslot = std::min(static_cast<unsigned>(kind(g)), 7u);
        byKind[kindslot] |= bit;
        kinds |= 1u << kindslot;
        flagged |= g[2] == 1 ? bit : 0;
        ends |= (asBit(number(g) == 0) | asBit(number(g) == 8)) << r;
        chowEnds |= (holdsBit(g, 0) | holdsBit(g, 8)) << r;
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
    f.kinds = kinds;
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
