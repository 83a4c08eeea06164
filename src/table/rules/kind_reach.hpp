#pragma once

#include <array>
#include <cstdint>

#include "table/rules/face_counts.hpp"

// What the tiles of one kind can become with at most one exchange, and the dense numbering of
// every suit by which the build looks up a suit's answer in a table made once (the program in
// generate/ writes it; suit_reach_table.hpp declares it).
namespace hk::reach {

// The answer as bits.
constexpr uint8_t kComplete = 1;   // complete as they are
constexpr uint8_t kLessOne = 2;    // complete without one of them
constexpr uint8_t kPlusOne = 4;    // complete with one tile more
constexpr uint8_t kExchanged = 8;  // complete with one of them exchanged for any face

constexpr int kSuitFaces = 9;
constexpr int kMaxCopies = 4;
constexpr int kMostSuitTiles = 14;

// Sets (and `pairs` pairs) from the lowest face held on.
constexpr bool groups(FaceCounts& c, int faces, bool honours, int pairs) {
    int f = 0;
    while (f < faces && c[f] == 0) ++f;
    if (f == faces) return pairs == 0;
    bool ok = false;
    if (pairs > 0 && c[f] >= 2) {
        c[f] -= 2;
        ok = groups(c, faces, honours, pairs - 1);
        c[f] += 2;
    }
    if (!ok && c[f] >= 3) {
        c[f] -= 3;
        ok = groups(c, faces, honours, pairs);
        c[f] += 3;
    }
    if (!ok && !honours && f + 2 < faces && c[f + 1] > 0 && c[f + 2] > 0) {
        --c[f], --c[f + 1], --c[f + 2];
        ok = groups(c, faces, honours, pairs);
        ++c[f], ++c[f + 1], ++c[f + 2];
    }
    return ok;
}

// Complete: sets only when the size leaves 0 by 3, sets and one pair when it leaves 2.
constexpr bool complete(FaceCounts& c, int faces, bool honours, int n) {
    return n % 3 != 1 && groups(c, faces, honours, n % 3 == 2 ? 1 : 0);
}

// The answer for counts of at most 4 of faces 0..faces-1; honours (winds, dragons) make no chows.
constexpr uint8_t kindReach(FaceCounts c, int faces, bool honours) {
    int n = 0;
    for (int f = 0; f < faces; ++f) n += c[f];
    uint8_t reach = 0;
    if (complete(c, faces, honours, n)) reach |= kComplete;
    for (int x = 0; x < faces; ++x) {
        if (c[x] == 0) continue;
        --c[x];
        if (complete(c, faces, honours, n - 1)) reach |= kLessOne;
        for (int y = 0; y < faces && (reach & kExchanged) == 0; ++y) {
            if (c[y] == kMaxCopies) continue;
            ++c[y];
            if (complete(c, faces, honours, n)) reach |= kExchanged;
            --c[y];
        }
        ++c[x];
    }
    for (int y = 0; y < faces && (reach & kPlusOne) == 0; ++y) {
        if (c[y] == kMaxCopies) continue;
        ++c[y];
        if (complete(c, faces, honours, n + 1)) reach |= kPlusOne;
        --c[y];
    }
    return reach;
}

// Every suit of at most 14 tiles, numbered densely: the counts read as digits, in order, among
// the counts of that many tiles or fewer. 405,350 suits, against 5^9 for the digits alone. The
// number is the sum of the faces' shares; faces 0..4 and 5..8 are each looked up at once by their
// counts as digits of base 5.
struct SuitNumbering {
    static constexpr int kLowFaces = 5, kLowDigits = 3125, kHighDigits = 625;
    static constexpr int kSuits = 405350;

    // Of faces 0..4: their share of the number, then (low 4 bits) the tiles left for the rest.
    std::array<uint32_t, kLowDigits> low;
    // Of faces 5..8, by the tiles left for them: their share (less than 5^4).
    std::array<std::array<uint16_t, kHighDigits>, kMostSuitTiles + 1> high;

    // Counts of at most 4 adding up to at most 14 only.
    constexpr int of(const FaceCounts& c) const {
        const int lowdigits = c[0] + 5 * (c[1] + 5 * (c[2] + 5 * (c[3] + 5 * c[4])));
        const int highdigits = c[5] + 5 * (c[6] + 5 * (c[7] + 5 * c[8]));
        const uint32_t share = low[static_cast<size_t>(lowdigits)];
        return static_cast<int>(share >> 4) + high[share & 15u][static_cast<size_t>(highdigits)];
    }
};

// The numbering's tables, for the program that writes them out. (Counts adding up to more than
// 14 are never asked for: their entries only stay in range.)
inline SuitNumbering makeSuitNumbering() {
    // skip[face][left][c]: the numbers passed over by a count of c at this face with `left`
    // tiles still to place; ways[face][left]: the counts of faces face..8 adding up to `left`
    // or less.
    std::array<std::array<std::array<int, kMaxCopies + 1>, kMostSuitTiles + 1>, kSuitFaces> skip{};
    std::array<std::array<int, kMostSuitTiles + 1>, kSuitFaces + 1> ways{};
    ways[kSuitFaces].fill(1);
    for (int face = kSuitFaces - 1; face >= 0; --face) {
        for (int left = 0; left <= kMostSuitTiles; ++left) {
            for (int c = 0; c <= kMaxCopies && c <= left; ++c) {
                skip[face][left][c] = ways[face][left];
                ways[face][left] += ways[face + 1][left - c];
            }
        }
    }
    const auto share = [&skip](int first, int faces, int digits, int& left) {
        int number = 0;
        for (int face = first; face < first + faces; ++face, digits /= 5) {
            const int c = digits % 5 < left ? digits % 5 : left;
            number += skip[face][left][c];
            left -= c;
        }
        return number;
    };
    SuitNumbering numbering{};
    for (int digits = 0; digits < SuitNumbering::kLowDigits; ++digits) {
        int left = kMostSuitTiles;
        const int number = share(0, SuitNumbering::kLowFaces, digits, left);
        numbering.low[digits] = static_cast<uint32_t>(number) << 4 | static_cast<uint32_t>(left);
    }
    for (int left = 0; left <= kMostSuitTiles; ++left) {
        for (int digits = 0; digits < SuitNumbering::kHighDigits; ++digits) {
            int rest = left;
            numbering.high[left][digits] = static_cast<uint16_t>(share(
                SuitNumbering::kLowFaces, kSuitFaces - SuitNumbering::kLowFaces, digits, rest));
        }
    }
    return numbering;
}

}  // namespace hk::reach
