#include "table/rules/listen_reach.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "table/rules/kind_reach.hpp"
#include "table/rules/suit_reach_table.hpp"

namespace hk {

namespace {

using reach::kComplete;
using reach::kExchanged;
using reach::kLessOne;
using reach::kPlusOne;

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
        if (held) table[static_cast<size_t>(at)] = reach::kindReach(c, faces, true);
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
    // The kinds whose size leaves 1 or 2 by 3, as bits: a look-up per kind gives both. (No kind
    // holds more than 36 tiles when no face is held more than four times.)
    static constexpr std::array<unsigned, 37> kLeaving = [] {
        std::array<unsigned, 37> leaving{};
        for (size_t size = 0; size < leaving.size(); ++size)
            leaving[size] = size % 3 == 1 ? 1u : (size % 3 == 2 ? 0x100u : 0u);
        return leaving;
    }();
    unsigned leaving = 0;
#pragma GCC unroll 5
    for (int k = 0; k < 5; ++k) leaving |= kLeaving[static_cast<size_t>(held.sizes[k])] << k;
    const unsigned one = leaving & kAllKinds, two = leaving >> 8;
    // No kind of 3n + 1 tiles is complete: those are broken before anything is looked up. Then
    // honours first, as they cost least to look up; a hand whose kinds are not complete in more
    // than two places is out before the rest are looked up.
    unsigned broken = one;  // kinds not complete as they are
    if (moreThanTwo(broken)) return 0;
    std::array<uint8_t, 8> reach{};  // by kind; a word, so that its bits gather by kind at once
    const auto lookUp = [&](int k) {
        reach[k] = k < 3 ? reach::suitReach(held.counts[k]) : honourreach(held.counts[k], k);
    };
    // Whether kind `k`, looked up unless broken already, leaves the hand out. Called with each
    // kind written out, so that every call folds to straight code.
    const auto turnsAway = [&](int k) {
        if ((broken >> k & 1u) != 0) return false;
        lookUp(k);
        if ((reach[k] & kComplete) == 0) broken |= 1u << k;
        return moreThanTwo(broken);
    };
    if (turnsAway(3) || turnsAway(4) || turnsAway(0) || turnsAway(1) || turnsAway(2)) return 0;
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
