#pragma once

#include <algorithm>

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

// The first pair in row order, or -1.
constexpr int firstPair(const WinArray& w) {
    for (int r = 0; r < kGroups; ++r)
        if (isPair(w[r])) return r;
    return -1;
}

}  // namespace hk::fangroups
