#include "table/rules/listen_reach.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hk {

namespace {

constexpr int kSuitFaces = 9;
constexpr int kMaxCopies = 4;
constexpr int kMostSuitTiles = 14;

// What one kind's tiles can become with at most one exchange, as bits.
constexpr uint8_t kComplete = 1;   // complete as they are
constexpr uint8_t kLessOne = 2;    // complete without one of them
constexpr uint8_t kPlusOne = 4;    // complete with one tile more
constexpr uint8_t kExchanged = 8;  // complete with one of them exchanged for any face
constexpr uint8_t kKnown = 16;     // worked out (for the memo)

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

constexpr uint8_t workreach(FaceCounts c, int faces, bool honours) {
    int n = 0;
    for (int f = 0; f < faces; ++f) n += c[f];
    uint8_t reach = kKnown;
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
// the counts of that many tiles or fewer. 405,350 suits, against 5^9 for the digits alone.
class SuitIndex {
  public:
    constexpr SuitIndex() {
        // skip[face][left][c]: the indexes passed over by a count of c at this face with `left`
        // tiles still to place; ways[face][left]: the counts of faces face..8 adding up to `left`
        // or less.
        std::array<std::array<std::array<int, kMaxCopies + 1>, kMostSuitTiles + 1>, kSuitFaces>
            skip{};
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
        size_ = ways[0][kMostSuitTiles];
        // The index is the sum of the skips face by face; the faces are taken in two runs, each
        // looked up at once by its counts as digits of base 5. (Counts that add up to more than
        // 14 are never asked for: their entries only stay in range.)
        const auto share = [&skip](int first, int faces, int digits, int& left) {
            int index = 0;
            for (int face = first; face < first + faces; ++face, digits /= 5) {
                const int c = std::min(digits % 5, left);
                index += skip[face][left][c];
                left -= c;
            }
            return index;
        };
        for (int digits = 0; digits < kLowDigits; ++digits) {
            int left = kMostSuitTiles;
            const int index = share(0, kLowFaces, digits, left);
            low_[digits] = static_cast<uint32_t>(index) << 4 | static_cast<uint32_t>(left);
        }
        for (int left = 0; left <= kMostSuitTiles; ++left) {
            for (int digits = 0; digits < kHighDigits; ++digits) {
                int rest = left;
                high_[left][digits] = share(kLowFaces, kSuitFaces - kLowFaces, digits, rest);
            }
        }
    }

    constexpr int size() const { return size_; }

    // Counts of at most 4 adding up to at most 14 only.
    int of(const FaceCounts& counts) const {
        const int lowdigits =
            counts[0] + 5 * (counts[1] + 5 * (counts[2] + 5 * (counts[3] + 5 * counts[4])));
        const int highdigits = counts[5] + 5 * (counts[6] + 5 * (counts[7] + 5 * counts[8]));
        const uint32_t low = low_[static_cast<size_t>(lowdigits)];
        return static_cast<int>(low >> 4) + high_[low & 15u][static_cast<size_t>(highdigits)];
    }

  private:
    static constexpr int kLowFaces = 5, kLowDigits = 3125, kHighDigits = 625;
    // Of faces 0..4: their share of the index, then (low 4 bits) the tiles left for the rest.
    std::array<uint32_t, kLowDigits> low_{};
    // Of faces 5..8, by the tiles left for them: their share of the index.
    std::array<std::array<int, kHighDigits>, kMostSuitTiles + 1> high_{};
    int size_ = 0;
};

// A suit's reach depends on its counts alone; worked out the first time a suit comes up (a few
// thousand steps) and remembered per thread.
// Counts of at most 4, at most 14 tiles.
uint8_t suitreach(const FaceCounts& counts) {
    // Too large a table for every compiler to work out at compile time: built on first use.
    static const SuitIndex index;
    thread_local std::vector<uint8_t> memo(static_cast<size_t>(index.size()), 0);
    const int at = index.of(counts);
    uint8_t& reach = memo[static_cast<size_t>(at)];
    if (reach == 0) reach = workreach(counts, kSuitFaces, false);
    return reach;
}

// Winds (4 faces) and dragons (3): every count vector, by its counts as digits of base 5.
constexpr int kHonourVectors = 625;

constexpr std::array<uint8_t, kHonourVectors> honourtable(int faces) {
    std::array<uint8_t, kHonourVectors> table{};
    for (int at = 0; at < kHonourVectors; ++at) {
        FaceCounts c{};
        bool held = true;
        for (int f = 0, rest = at; f < 4; ++f, rest /= 5) {
            c[f] = static_cast<uint8_t>(rest % 5);
            held = held && (f < faces || c[f] == 0);
        }
        if (held) table[static_cast<size_t>(at)] = workreach(c, faces, true);
    }
    return table;
}

// Counts of at most 4 of faces 0..3 (winds) or 0..2 (dragons).
uint8_t honourreach(const FaceCounts& counts, int kind) {
    static constexpr std::array<uint8_t, kHonourVectors> winds = honourtable(4);
    static constexpr std::array<uint8_t, kHonourVectors> dragons = honourtable(3);
    const int at = ((counts[3] * 5 + counts[2]) * 5 + counts[1]) * 5 + counts[0];
    return (kind == 3 ? winds : dragons)[static_cast<size_t>(at)];
}

}  // namespace

unsigned exchangeOutKinds(const KindCounts& held) {
    constexpr unsigned kAllKinds = 0x1Fu;
    if (held.overfull) return kAllKinds;
    // The kinds whose size leaves 1 or 2 by 3, as bits; sizes as bit positions in these words.
    constexpr uint64_t kSizesLeavingOne = 0x9249249249249249u >> 2;  // bits 1, 4, 7, ...
    constexpr uint64_t kSizesLeavingTwo = kSizesLeavingOne << 1;     // bits 2, 5, 8, ...
    unsigned one = 0;
#pragma GCC unroll 5
    for (int k = 0; k < 5; ++k)
        one |= static_cast<unsigned>(kSizesLeavingOne >> held.sizes[k] & 1u) << k;
    // No kind of 3n + 1 tiles is complete: those are broken before anything is looked up. Then
    // honours first, as they cost least to look up; a hand whose kinds are not complete in more
    // than two places is out before the rest are looked up.
    unsigned broken = one;  // kinds not complete as they are
    if (moreThanTwo(broken)) return 0;
    std::array<uint8_t, 8> reach{};  // by kind; a word, so that its bits gather by kind at once
    const auto lookUp = [&](int k) {
        reach[k] = k < 3 ? suitreach(held.counts[k]) : honourreach(held.counts[k], k);
    };
    for (int k : {3, 4, 0, 1, 2}) {
        if ((broken >> k & 1u) != 0) continue;
        lookUp(k);
        if ((reach[k] & kComplete) == 0) broken |= 1u << k;
        if (moreThanTwo(broken)) return 0;
    }
    for (unsigned rest = one; rest != 0; rest &= rest - 1) lookUp(std::countr_zero(rest));
    // Bit b of every kind's reach, as bits by kind: byte k of the word to bit k.
    uint64_t reachword;
    std::memcpy(&reachword, reach.data(), sizeof reachword);
    const auto kindsWith = [reachword](uint8_t bit) {
        const uint64_t bytes = (reachword & 0x0101010101010101u * bit) / bit;
        return static_cast<unsigned>(bytes * 0x0102040810204080u >> 56);
    };
    const unsigned lessone = kindsWith(kLessOne), plusone = kindsWith(kPlusOne),
                   exchanged = kindsWith(kExchanged);
    // The hand ends with exactly one pair: one kind whose size then leaves 2 by 3. A tile less
    // changes a kind's share of pairs by +1 when its size leaves 0, by -1 when it leaves 2; a
    // tile more by +1 when it leaves 1, by -1 when it leaves 2.
    unsigned two = 0;
#pragma GCC unroll 5
    for (int k = 0; k < 5; ++k)
        two |= static_cast<unsigned>(kSizesLeavingTwo >> held.sizes[k] & 1u) << k;
    const int pairs = std::popcount(two);
    const unsigned zero = kAllKinds & ~one & ~two;
    const std::array<unsigned, 3> morechanges = {two, zero, one};  // by change + 1
    // One tile of kind `k` put back and one of kind `in` drawn; every other kind must be complete
    // already, so the broken kinds other than k are at most the one drawn into. Drawn into the
    // same kind, every kind but k must be complete.
    unsigned out = 0;
    if (pairs == 1 && (broken & (broken - 1)) == 0)
        out = broken == 0 ? exchanged : exchanged & broken;
    for (unsigned from = lessone & ~out; from != 0; from &= from - 1) {
        const int k = std::countr_zero(from);
        const unsigned self = 1u << k;
        const unsigned others = broken & ~self;
        if ((others & (others - 1)) != 0) continue;
        const int lesschange = (zero & self) != 0 ? 1 : ((two & self) != 0 ? -1 : 0);
        const int need = 1 - pairs - lesschange;  // the change of share the drawn kind must make
        if (need < -1 || need > 1) continue;
        unsigned in = plusone & ~self & morechanges[static_cast<size_t>(need + 1)];
        if (others != 0) in &= others;
        if (in != 0) out |= self;
    }
    return out;
}

}  // namespace hk
