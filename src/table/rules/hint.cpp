#include "table/rules/hint.hpp"

#include <algorithm>
#include <array>

#include "table/rules/shanten_parts.hpp"

namespace hk {

using namespace shantenparts;

namespace {

constexpr uint64_t faceBit(int slot) { return uint64_t{1} << (slot + 1); }

// A hand's groups and what each group, or each pair of groups, leaves to the rest of the hand.
struct Shape {
    std::array<GroupValue, kGroups> groups;
    std::array<GroupValue, kGroups> restOf;                          // all groups but one
    std::array<std::array<GroupValue, kGroups>, kGroups> restOfTwo;  // all but two (different)

    explicit Shape(const HandCounts& hand) {
        for (int g = 0; g < kGroups; ++g) groups[g] = groupValue(hand, g);
        for (int a = 0; a < kGroups; ++a) {
            for (int b = 0; b < kGroups; ++b) {
                if (a == b) continue;
                int others[2], n = 0;
                for (int g = 0; g < kGroups; ++g)
                    if (g != a && g != b) others[n++] = g;
                restOfTwo[a][b] = merge(groups[others[0]], groups[others[1]]);
            }
            const int b = (a + 1) % kGroups;
            restOf[a] = merge(groups[b], restOfTwo[a][b]);
        }
    }
};

// Where one group keeps one tile more than before: bit 2 * sets + pair.
uint16_t gainOf(const GroupValue& grown, const GroupValue& value) {
    uint16_t gain = 0;
    for (size_t k = 0; k < grown.size(); ++k)
        if (grown[k] > value[k]) gain |= static_cast<uint16_t>(1u << k);
    return gain;
}

// The most tiles a hand keeps with `value` for one group and `rest` for the others, and the
// shares of that group (bit 2 * sets + pair) that keep that many. A drawn tile of the group
// brings the hand a step nearer exactly when it gains at one of those shares.
struct BestShares {
    int kept = 0;
    uint16_t shares = 0;
};

BestShares bestShares(const GroupValue& value, const GroupValue& rest, int sets) {
    BestShares best{-1, 0};
    for (int here = std::max(0, sets - kMaxSets); here <= std::min(sets, kMaxSets); ++here) {
        for (int pair = 0; pair < 2; ++pair) {
            const int kept = value[2 * here + pair] + rest[2 * (sets - here) + 1 - pair];
            const auto bit = static_cast<uint16_t>(1u << (2 * here + pair));
            if (kept > best.kept)
                best = {kept, bit};
            else if (kept == best.kept)
                best.shares |= bit;
        }
    }
    return best;
}

// What a tile of each face with a copy left would add to its group in the hand as given.
struct Draws {
    std::array<uint16_t, kFaceSlots> gain{};
    Draws(HandCounts& hand, const Shape& shape, const HandCounts& unseen) {
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (unseen[slot] == 0 || hand[slot] >= 4) continue;
            const int g = groupOf(slot);
            ++hand[slot];
            gain[slot] = gainOf(groupValue(hand, g), shape.groups[g]);
            --hand[slot];
        }
    }
};

// The useful tiles of the hand `hand` of ready size, whose group `changed` is `changedValue`
// (the other groups as in `shape`, their draws as in `draws`) and whose special forms keep what
// `tally` says.
UsefulTiles useful(HandCounts& hand, const Shape& shape, const Draws& draws, int changed,
                   const GroupValue& changedValue, const SpecialTally& tally,
                   const ShantenRules& rules, const HandCounts& unseen) {
    const int sets = setsToMake(rules);
    std::array<BestShares, kGroups> best;
    best[changed] = bestShares(changedValue, shape.restOf[changed], sets);
    for (int g = 0; g < kGroups; ++g) {
        if (g != changed)
            best[g] =
                bestShares(shape.groups[g], merge(changedValue, shape.restOfTwo[changed][g]), sets);
    }
    const int ordinary = best[changed].kept;
    const int special = tally.kept(rules);
    UsefulTiles out;
    out.shanten = fromReady(std::max(ordinary, special), rules);
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        if (unseen[slot] == 0 || hand[slot] >= 4) continue;
        const int g = groupOf(slot);
        bool nearer = false;
        if (ordinary >= special) {
            uint16_t gain = draws.gain[slot];
            if (g == changed) {
                ++hand[slot];
                gain = gainOf(groupValue(hand, g), changedValue);
                --hand[slot];
            }
            nearer = (gain & best[g].shares) != 0;
        }
        if (!nearer && special >= ordinary) {
            SpecialTally drawn = tally;
            drawn.add(slot, hand[slot]);
            nearer = drawn.kept(rules) > special;
        }
        if (nearer) {
            out.count += unseen[slot];
            out.faces |= faceBit(slot);
        }
    }
    return out;
}

}  // namespace

HandCounts unseenCounts(const HandCounts& hand, const HandCounts& inView) {
    HandCounts unseen{};
    for (int slot = 0; slot < kFaceSlots; ++slot)
        unseen[slot] = static_cast<uint8_t>(std::max(0, 4 - hand[slot] - inView[slot]));
    return unseen;
}

UsefulTiles usefulTiles(const HandCounts& hand, const ShantenRules& rules,
                        const HandCounts& unseen) {
    HandCounts work = hand;
    const Shape shape(hand);
    const Draws draws(work, shape, unseen);
    return useful(work, shape, draws, 0, shape.groups[0], SpecialTally::of(hand), rules, unseen);
}

std::vector<DiscardHint> discardHints(const HandCounts& hand, const ShantenRules& rules,
                                      const HandCounts& unseen) {
    HandCounts work = hand;
    const Shape shape(hand);
    const SpecialTally tally = SpecialTally::of(hand);
    // A drawn tile of a group the discard left alone grows that group as the hand holds it.
    const Draws draws(work, shape, unseen);
    std::vector<DiscardHint> hints;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        if (hand[slot] == 0) continue;
        const int g = groupOf(slot);
        SpecialTally without = tally;
        without.remove(slot, hand[slot]);
        --work[slot];
        hints.push_back(
            {slot + 1, useful(work, shape, draws, g, groupValue(work, g), without, rules, unseen)});
        ++work[slot];
    }
    std::sort(hints.begin(), hints.end(), [](const DiscardHint& a, const DiscardHint& b) {
        if (a.after.shanten != b.after.shanten) return a.after.shanten < b.after.shanten;
        if (a.after.count != b.after.count) return a.after.count > b.after.count;
        return a.face < b.face;
    });
    return hints;
}

}  // namespace hk
