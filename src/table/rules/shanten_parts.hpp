#pragma once

// The pieces of the tiles-from-ready count, shared by the count and the hints.
//
// A hand is t tiles from ready when the nearest complete hand (four sets and a pair, fewer sets
// after melds) differs from it by t + 1 tiles. So the count looks for the complete hand that keeps
// the most of the hand's tiles. It splits the faces into four groups (the three suits and the
// honours), asks each group how many of its tiles s sets and p pairs can keep at most, and adds
// the best split of the sets and the pair over the groups. Thirteen orphans and seven pairs are
// counted the same way, as the tiles such a hand keeps.

#include <array>
#include <cstdint>

#include "table/rules/shanten.hpp"

namespace hk::shantenparts {

constexpr int kMaxSets = 4;
constexpr int kGroups = 4;  // dots, bamboo, characters, honours
constexpr int kHonourGroup = 3;

// The most tiles of one group that s sets and p pairs (s 0..4, p 0..1) keep, at [2 * s + p].
using GroupValue = std::array<int8_t, 2 * (kMaxSets + 1)>;

constexpr int groupOf(int slot) { return slot < 27 ? slot / 9 : kHonourGroup; }
constexpr int firstSlotOf(int group) { return group * 9; }
constexpr int slotsIn(int group) { return group == kHonourGroup ? 7 : 9; }

// The value of group `group` of the hand.
GroupValue groupValue(const HandCounts& hand, int group);

// Two groups taken together.
GroupValue merge(const GroupValue& a, const GroupValue& b);

// The most tiles that `sets` sets and one pair keep from a group and the rest of the hand.
int keptWith(const GroupValue& group, const GroupValue& rest, int sets);

// The tiles a hand of `sets` sets to make keeps in the special forms, or -1 where a form is not
// played; and what a hand of 13 or 14 tiles less 3 per meld that keeps `kept` is from ready.
struct SpecialTally {
    int orphans = 0;      // orphan faces held
    int orphanPairs = 0;  // orphan faces held twice or more
    int pairs = 0;        // pairs held, four of a face being two
    int odd = 0;          // faces held an odd number of times

    static SpecialTally of(const HandCounts& hand);
    // Follows one copy of `slot` leaving or joining a hand that held `before` copies.
    void remove(int slot, int before);
    void add(int slot, int before);
    int kept(const ShantenRules& rules) const;
};

// Sets left to make.
constexpr int setsToMake(const ShantenRules& rules) {
    return rules.melds < 0 ? kMaxSets : rules.melds > kMaxSets ? 0 : kMaxSets - rules.melds;
}

// A complete hand of 3 * sets + 2 tiles less one: what is left to exchange.
constexpr int fromReady(int kept, const ShantenRules& rules) {
    return 3 * setsToMake(rules) + 1 - kept;
}

}  // namespace hk::shantenparts
