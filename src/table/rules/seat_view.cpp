#include "table/rules/seat_view.hpp"

#include "table/rules/hint.hpp"
#include "table/rules/listen.hpp"

namespace hk {

HandCounts facesInView(const SeatView& view) {
    HandCounts inView{};
    const auto add = [&inView](int tile) {
        if (tile >= 0 && tile < kFirstFlower) ++inView[static_cast<size_t>(faceIndex(tile) - 1)];
    };
    for (size_t s = 0; s < 4; ++s) {
        for (const auto& meld : view.melds[s])
            for (int tile : meld) add(tile);
        for (int tile : view.discards[s]) add(tile);
    }
    return inView;
}

HandCounts unseenFaces(const SeatView& view) {
    return unseenCounts(countFaces(view.hand), facesInView(view));
}

ShantenRules shantenRulesOf(const SeatView& view) {
    ShantenRules rules{static_cast<int>(view.meldRows.size()), false};
    if (!hasSpecialHands(RuleSet(view.hkorgd)) || rules.melds > 0) return rules;
    // Seven pairs take no claims, so they are worth playing for only well ahead of the other
    // forms (measured in the arena).
    constexpr int kSevenPairsAhead = 2;
    const HandCounts hand = countFaces(view.hand);
    if (shanten(hand, {0, true}) + kSevenPairsAhead <= shanten(hand, rules))
        rules.sevenPairs = true;
    return rules;
}

}  // namespace hk
