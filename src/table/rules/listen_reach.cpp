#include "table/rules/listen_reach.hpp"

#include <array>
#include <cstdint>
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
        // ways[face][left]: the counts of faces face..8 adding up to `left` or less.
        std::array<std::array<int, kMostSuitTiles + 1>, kSuitFaces + 1> ways{};
        ways[kSuitFaces].fill(1);
        for (int face = kSuitFaces - 1; face >= 0; --face) {
            for (int left = 0; left <= kMostSuitTiles; ++left) {
                for (int c = 0; c <= kMaxCopies && c <= left; ++c) {
                    skip_[face][left][c] = ways[face][left];
                    ways[face][left] += ways[face + 1][left - c];
                }
            }
        }
        size_ = ways[0][kMostSuitTiles];
    }

    constexpr int size() const { return size_; }

    // Counts of at most 4 adding up to at most 14 only.
    int of(const FaceCounts& counts) const {
        int index = 0, left = kMostSuitTiles;
        // Unrolled: every hand the analysis sees looks up its three suits here.
#pragma GCC unroll 9
        for (int face = 0; face < kSuitFaces; ++face) {
            const int c = counts[face];
            index += skip_[face][left][c];
            left -= c;
        }
        return index;
    }

  private:
    // The indexes passed over by a count of c at this face with `left` tiles still to place.
    std::array<std::array<std::array<int, kMaxCopies + 1>, kMostSuitTiles + 1>, kSuitFaces> skip_{};
    int size_ = 0;
};

// A suit's reach depends on its counts alone; worked out the first time a suit comes up (a few
// thousand steps) and remembered per thread.
// Counts of at most 4, at most 14 tiles.
uint8_t suitreach(const FaceCounts& counts) {
    static constexpr SuitIndex index;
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

// Whether a kind of n tiles ends in a pair (n leaves 2 by 3), by n + 1 from -1 (a tile less of an
// empty kind) to 15.
constexpr std::array<int8_t, 17> kPairShare = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};

}  // namespace

unsigned exchangeOutKinds(const KindCounts& held) {
    constexpr unsigned kAllKinds = 0x1Fu;
    if (held.overfull) return kAllKinds;
    // No kind of 3n + 1 tiles is complete: those are broken before anything is looked up. Then
    // honours first, as they cost least to look up; a hand whose kinds are not complete in more
    // than two places is out before the rest are looked up.
    constexpr uint64_t kBrokenSizes = 0x9249249249249249u >> 2;  // bits 1, 4, 7, ...: sizes 3n + 1
    unsigned broken = 0;                                         // kinds not complete as they are
#pragma GCC unroll 5
    for (int k = 0; k < 5; ++k)
        broken |= static_cast<unsigned>(kBrokenSizes >> held.sizes[k] & 1u) << k;
    if (moreThanTwo(broken)) return 0;
    std::array<uint8_t, 5> reach;
    const auto lookUp = [&](int k) {
        reach[k] = k < 3 ? suitreach(held.counts[k]) : honourreach(held.counts[k], k);
    };
    for (int k : {3, 4, 0, 1, 2}) {
        if ((broken >> k & 1u) != 0) continue;
        lookUp(k);
        if ((reach[k] & kComplete) == 0) broken |= 1u << k;
        if (moreThanTwo(broken)) return 0;
    }
    for (int k = 0; k < 5; ++k)
        if ((kBrokenSizes >> held.sizes[k] & 1u) != 0) lookUp(k);
    // The hand ends with exactly one pair: one kind whose size then leaves 2 by 3. What a tile
    // less or a tile more makes of each kind's share of pairs, and which kinds one exchange can
    // make complete, as bits by kind.
    const auto paired = [&held](int k, int change) {
        return static_cast<int>(kPairShare[static_cast<size_t>(held.sizes[k] + change + 1)]);
    };
    int pairs = 0;
    std::array<int, 5> lessshare;
    // The kinds a tile more changes the share of by -1, 0 or +1.
    std::array<unsigned, 3> moreshare{};
    unsigned lessone = 0, plusone = 0, exchanged = 0;
    for (int k = 0; k < 5; ++k) {
        pairs += paired(k, 0);
        lessshare[k] = paired(k, -1) - paired(k, 0);
        moreshare[static_cast<size_t>(paired(k, 1) - paired(k, 0) + 1)] |= 1u << k;
        lessone |= ((reach[k] & kLessOne) != 0 ? 1u : 0u) << k;
        plusone |= ((reach[k] & kPlusOne) != 0 ? 1u : 0u) << k;
        exchanged |= ((reach[k] & kExchanged) != 0 ? 1u : 0u) << k;
    }
    // One tile of kind `k` put back and one of kind `in` drawn; every other kind must be complete
    // already, so the broken kinds other than k are at most the one drawn into.
    unsigned out = 0;
    for (int k = 0; k < 5; ++k) {
        const unsigned self = 1u << k;
        const unsigned others = broken & ~self;
        if (others == 0 && (exchanged & self) != 0 && pairs == 1) {
            out |= self;  // drawn into the same kind
            continue;
        }
        if ((lessone & self) == 0 || (others & (others - 1)) != 0) continue;
        const int need = 1 - pairs - lessshare[k];  // the change of share the drawn kind must make
        if (need < -1 || need > 1) continue;
        unsigned in = plusone & ~self & moreshare[static_cast<size_t>(need + 1)];
        if (others != 0) in &= others;
        if (in != 0) out |= self;
    }
    return out;
}

}  // namespace hk
