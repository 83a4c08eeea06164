#include "table/rules/strong_fan.hpp"

#include <algorithm>
#include <functional>

#include "table/rules/fan_best.hpp"
#include "table/rules/fan_items.hpp"
#include "table/rules/shanten_parts.hpp"

namespace hk {

namespace {

constexpr int kGroupPong = 4;
constexpr int kGroupChow = 5;
// How much further a hand that can never reach the minimum counts.
constexpr int kUnreachable = 4;

// A record of what lies face up at a seat: its melds and discards, nothing concealed.
player publicRecord(const SeatView& view, int seat) {
    player record(seat);
    record.openlist = view.melds[static_cast<size_t>(seat - 1)];
    record.throwlist = view.discards[static_cast<size_t>(seat - 1)];
    return record;
}

// Fan items of the one-suit and all-pongs hands at this table.
int mixedOneSuitFan(int hkorgd) { return fanvalue(kHkFanItems[hkfan::mix1type], hkorgd); }
int allPongsFan(int hkorgd) { return fanvalue(kHkFanItems[hkfan::pairpair], hkorgd); }

// Tiles from ready counting pongs and one pair only: the most-held faces make them.
int pongsShanten(const HandCounts& hand, const ShantenRules& rules) {
    std::array<uint8_t, kFaceSlots> counts = hand;
    const int sets = shantenparts::setsToMake(rules);
    std::partial_sort(counts.begin(), counts.begin() + sets + 1, counts.end(), std::greater<>());
    int kept = std::min<int>(counts[static_cast<size_t>(sets)], 2);
    for (int k = 0; k < sets; ++k) kept += std::min<int>(counts[static_cast<size_t>(k)], 3);
    return shantenparts::fromReady(kept, rules);
}

// Which hands the seat's melds still allow, and which of them reach the minimum.
struct Plans {
    bool any = false;            // the sure fan reaches the minimum already
    std::array<bool, 3> suit{};  // one suit with honours
    bool pongs = false;          // all pongs
};

Plans plansOf(const SeatView& view, const HandCounts& hand) {
    Plans plans;
    const int need = view.fanrequired - sureFan(view, hand);
    plans.any = need <= 0;
    const bool suitReaches = mixedOneSuitFan(view.hkorgd) >= need;
    for (int k = 0; k < 3; ++k) plans.suit[static_cast<size_t>(k)] = suitReaches;
    plans.pongs = allPongsFan(view.hkorgd) >= need;
    for (const WinRow& row : view.meldRows) {
        if (row[1] < 3)
            for (int k = 0; k < 3; ++k)
                if (k != row[1]) plans.suit[static_cast<size_t>(k)] = false;
        if (row[0] == kGroupChow) plans.pongs = false;
    }
    return plans;
}

HandCounts onlySuit(const HandCounts& hand, int suit) {
    HandCounts kept = hand;
    for (int slot = 0; slot < 27; ++slot)
        if (slot / 9 != suit) kept[static_cast<size_t>(slot)] = 0;
    return kept;
}

}  // namespace

int countedWinFan(const SeatView& view, int tile, bool selfDraw, int discarder,
                  const std::vector<int>& waits) {
    player winner = publicRecord(view, view.seat);
    winner.handlist = view.hand;
    for (size_t r = 0; r < view.meldRows.size() && r < 5; ++r)
        winner.winarray[r] = view.meldRows[r];
    winner.flowerlist = view.flowers;
    winner.poswind = view.poswind;
    winner.listenind = 2;
    winner.listenlist = waits;
    std::array<player, 4> seats{publicRecord(view, 1), publicRecord(view, 2), publicRecord(view, 3),
                                publicRecord(view, 4)};
    FanContext table;
    table.wind = view.wind;
    table.boss = view.boss;
    table.activeplayer = selfDraw ? view.seat : discarder;
    table.loseplayer = selfDraw ? 0 : discarder;
    table.laststep = view.laststep < 40 ? view.laststep : 0;
    table.activecard = tile;
    table.wallempty = view.wallLeft == 0;
    table.hkorgd = view.hkorgd;
    table.seats = {&seats[0], &seats[1], &seats[2], &seats[3]};
    return countwinnow(winner, tile, selfDraw ? 1 : 0, table).fan;
}

int honourPongFan(int slot, const SeatView& view) {
    if (slot >= 31) return 1;
    if (slot < 27) return 0;
    const int wind = slot - 27 + 1;
    return (wind == view.poswind ? 1 : 0) + (wind == view.wind ? 1 : 0);
}

int sureFan(const SeatView& view, const HandCounts& hand) {
    int fan = view.seat == view.boss ? 1 : 0;
    if (view.flowers.empty()) ++fan;
    for (int flower : view.flowers)
        if (flower % 4 + 1 == view.poswind) {
            ++fan;
            break;
        }
    for (const WinRow& row : view.meldRows) {
        if (row[0] <= kGroupPong && row[1] >= 3)
            fan += honourPongFan((row[1] == 3 ? 27 : 31) + row[3], view);
    }
    for (int slot = 27; slot < kFaceSlots; ++slot) {
        if (hand[static_cast<size_t>(slot)] >= 3) fan += honourPongFan(slot, view);
    }
    return fan;
}

std::array<int8_t, kFaceSlots> reachableDiscardShanten(const SeatView& view,
                                                       const HandCounts& hand) {
    const ShantenRules rules = shantenRulesOf(view);
    std::array<int8_t, kFaceSlots> plain = discardShanten(hand, rules);
    if (view.fanrequired <= 0) return plain;
    const Plans plans = plansOf(view, hand);
    if (plans.any) return plain;

    std::array<int8_t, kFaceSlots> best;
    best.fill(kNotHeld);
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if (hand[static_cast<size_t>(slot)] > 0)
            best[static_cast<size_t>(slot)] =
                static_cast<int8_t>(plain[static_cast<size_t>(slot)] + kUnreachable);
    const auto improve = [&best](int slot, int shanten) {
        int8_t& at = best[static_cast<size_t>(slot)];
        at = static_cast<int8_t>(std::min<int>(at, shanten));
    };
    for (int suit = 0; suit < 3; ++suit) {
        if (!plans.suit[static_cast<size_t>(suit)]) continue;
        const HandCounts kept = onlySuit(hand, suit);
        const auto within = discardShanten(kept, rules);
        const int whole = shanten(kept, rules);
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (hand[static_cast<size_t>(slot)] == 0) continue;
            improve(slot, kept[static_cast<size_t>(slot)] > 0 ? within[static_cast<size_t>(slot)]
                                                              : whole);
        }
    }
    if (plans.pongs) {
        HandCounts without = hand;
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (hand[static_cast<size_t>(slot)] == 0) continue;
            --without[static_cast<size_t>(slot)];
            improve(slot, pongsShanten(without, rules));
            ++without[static_cast<size_t>(slot)];
        }
    }
    return best;
}

int reachableShanten(const SeatView& view, const HandCounts& hand) {
    const ShantenRules rules = shantenRulesOf(view);
    const int plain = shanten(hand, rules);
    if (view.fanrequired <= 0) return plain;
    const Plans plans = plansOf(view, hand);
    if (plans.any) return plain;
    int best = plain + kUnreachable;
    for (int suit = 0; suit < 3; ++suit)
        if (plans.suit[static_cast<size_t>(suit)])
            best = std::min(best, shanten(onlySuit(hand, suit), rules));
    if (plans.pongs) best = std::min(best, pongsShanten(hand, rules));
    return best;
}

}  // namespace hk
