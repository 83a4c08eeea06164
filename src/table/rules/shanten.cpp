/*
 * Finds the most tiles a complete hand could keep and turns that into tiles from ready. Each face
 * group is valued alone, then merged so that sets and the pair fall where they keep most. The
 * discard count merges the three untouched groups beforehand, so each discard revalues one group.
 */
#include "table/rules/shanten.hpp"

#include <algorithm>

#include "table/rules/shanten_parts.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

using namespace shantenparts;

HandCounts countFaces(std::span<const int> tiles) {
    HandCounts counts{};
    for (int id : tiles) {
        if (id >= 0 && id < kFirstFlower) ++counts[static_cast<size_t>(faceIndex(id) - 1)];
    }
    return counts;
}

int shanten(const HandCounts& hand, const ShantenRules& rules) {
    const GroupValue all = merge(merge(groupValue(hand, 0), groupValue(hand, 1)),
                                 merge(groupValue(hand, 2), groupValue(hand, kHonourGroup)));
    const int sets = setsToMake(rules);
    // The odd index includes the pair: without melds `sets` is 4, so entry 9 is read, and 13 tiles
    // kept give 3 * 4 + 1 - 13 = 0, ready.
    const int kept = std::max<int>(all[2 * sets + 1], SpecialTally::of(hand).kept(rules));
    return fromReady(kept, rules);
}

std::array<int8_t, kFaceSlots> discardShanten(const HandCounts& hand, const ShantenRules& rules) {
    std::array<GroupValue, kGroups> groups;
    for (int g = 0; g < kGroups; ++g) groups[g] = groupValue(hand, g);
    // Each group's complement: the three other groups together.
    const GroupValue low01 = merge(groups[0], groups[1]), high23 = merge(groups[2], groups[3]);
    const std::array<GroupValue, kGroups> rest = {merge(groups[1], high23),
                                                  merge(groups[0], high23), merge(low01, groups[3]),
                                                  merge(low01, groups[2])};
    const SpecialTally tally = SpecialTally::of(hand);
    const int sets = setsToMake(rules);

    std::array<int8_t, kFaceSlots> result;
    result.fill(kNotHeld);
    HandCounts without = hand;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        if (hand[slot] == 0) continue;
        const int g = groupOf(slot);
        --without[slot];
        SpecialTally special = tally;
        // Takes the count before the discard, hence `hand`, not `without`.
        special.remove(slot, hand[slot]);
        const int kept =
            std::max(keptWith(groupValue(without, g), rest[g], sets), special.kept(rules));
        result[slot] = static_cast<int8_t>(fromReady(kept, rules));
        // Put back, so the next face is again tried against the full hand.
        ++without[slot];
    }
    return result;
}

}  // namespace hk
