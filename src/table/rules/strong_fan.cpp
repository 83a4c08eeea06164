/*
 * Judges hands by fan in two ways. For a win at hand, it rebuilds the players and the table from
 * the seat's view and lets the table's own count decide. For a hand still growing, it adds up the
 * fan already sure, turns what is lacking into plans (masks of allowed faces, plus all pongs),
 * measures how far the fitting part of the hand is from ready under each plan and keeps the
 * shortest distance. The discard and ready-size variants share the same plans, so callers can
 * compare their results.
 */
#include "table/rules/strong_fan.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "table/rules/fan_best.hpp"
#include "table/rules/fan_items.hpp"
#include "table/rules/shanten_parts.hpp"

namespace hk {

namespace {

// Group types as the first number of a meld row. Kongs have lower numbers than pongs, so `row[0]
// <= kGroupPong` takes in pongs and kongs and leaves out chows.
constexpr int kGroupPong = 4;
constexpr int kGroupChow = 5;
// How much further a hand that can never reach the minimum counts.
constexpr int kUnreachable = 4;

// A record of what lies face up at a seat: its melds and discards, nothing concealed.
player publicRecord(const SeatView& view, int seat) {
    player record{Seat(seat)};
    // Seats count from 1, the view's arrays from 0.
    record.openlist = view.melds[static_cast<size_t>(seat - 1)];
    record.throwlist = view.discards[static_cast<size_t>(seat - 1)];
    return record;
}

// Fan items of the one-suit and all-pongs hands at this table.
int mixedOneSuitFan(RuleSet rules) { return fanValue(kHkFanItems[hkfan::mix1type], rules); }
int allPongsFan(RuleSet rules) { return fanValue(kHkFanItems[hkfan::pairpair], rules); }

// Tiles from ready counting pongs and one pair only: the most-held faces make them.
int pongsShanten(const HandCounts& hand, const ShantenRules& rules) {
    std::array<uint8_t, kFaceSlots> counts = hand;
    const int sets = shantenparts::setsToMake(rules);
    // Only the front needs sorting: one face for each set and the next one for the pair.
    std::partial_sort(counts.begin(), counts.begin() + sets + 1, counts.end(), std::greater<>());
    // Copies beyond a pair or a pong do not count. With 4 sets to make and top counts 3, 3, 2, 2,
    // 1, the hand keeps 3+3+2+2 for the pongs and 1 for the pair, 11 tiles.
    int kept = std::min<int>(counts[static_cast<size_t>(sets)], 2);
    for (int k = 0; k < sets; ++k) kept += std::min<int>(counts[static_cast<size_t>(k)], 3);
    return shantenparts::fromReady(kept, rules);
}

// Faces as bits of their slots.
constexpr uint64_t kHonourSlots = uint64_t{0x7F} << 27;
constexpr uint64_t suitSlots(int suit) { return uint64_t{0x1FF} << (9 * suit); }
// Bits 1 to 7 of the suit's nine, which leaves out its 1 and 9.
constexpr uint64_t simpleSlots(int suit) { return uint64_t{0x0FE} << (9 * suit); }  // 2 to 8

// Which hands the seat's melds still allow, and which of them reach the minimum: the faces each
// may hold, and whether it may hold pongs only.
struct Plans {
    bool any = false;             // the sure fan reaches the minimum already
    std::vector<uint64_t> faces;  // one suit with honours; away from Hong Kong tables also
                                  // simples only, or simples of two suits
    bool pongs = false;           // all pongs
};

// The slots of a meld's tiles, from its group-table row.
uint64_t meldSlots(const WinRow& row) {
    uint64_t slots = 0;
    // Suits start at slots 0, 9 and 18, winds at 27, dragons at 31. A chow of kind 1 with faces 2,
    // 3, 4 sets bits 11, 12 and 13; a pong sets one bit three times, and a kong's fourth tile
    // would add nothing.
    const int first = row[1] < 3 ? 9 * row[1] : row[1] == 3 ? 27 : 31;
    for (int k = 3; k < 6; ++k) slots |= uint64_t{1} << (first + row[static_cast<size_t>(k)]);
    return slots;
}

// When `any` comes out true the other fields are filled too, but both callers return the plain
// count before reading them.
Plans plansOf(const SeatView& view, const HandCounts& hand) {
    const RuleSet rules(view.hkorgd);
    Plans plans;
    // A hand without melds wins concealed: doorclear on a discard, selfdrawwin on a self-draw.
    const int concealed = view.meldRows.empty() ? 1 : 0;
    // The fan a plan must bring by itself: with a minimum of 3, a sure fan of 1 and a meld on the
    // table, 2 are lacking.
    const int need = view.fanrequired - sureFan(view, hand) - concealed;
    plans.any = need <= 0;
    uint64_t melded = 0;
    bool chows = false, pongs = false;
    for (const WinRow& row : view.meldRows) {
        melded |= meldSlots(row);
        chows = chows || row[0] == kGroupChow;
        pongs = pongs || row[0] != kGroupChow;
    }
    // Melded tiles can no longer be thrown, so a single one outside the mask rules the plan out.
    const auto consider = [&](uint64_t faces, int fan) {
        if (fan >= need && (melded & ~faces) == 0) plans.faces.push_back(faces);
    };
    // All chows and a pair of a suit: no honours.
    if (!pongs)
        consider(suitSlots(0) | suitSlots(1) | suitSlots(2),
                 fanValue(kHkFanItems[hkfan::bigchicken], rules));
    const int oneSuit = mixedOneSuitFan(rules);
    for (int k = 0; k < 3; ++k) consider(suitSlots(k) | kHonourSlots, oneSuit);
    if (!hongKongTable(rules)) {
        const int simples = fanValue(kGdFanItems[gdfan::no91], rules);
        const int twoSuits = fanValue(kGdFanItems[gdfan::no1type], rules);
        consider(simpleSlots(0) | simpleSlots(1) | simpleSlots(2), simples);
        // Two suits of simples earn both items, so this plan can be enough where simples alone are
        // not.
        for (int k = 0; k < 3; ++k)
            consider((simpleSlots(0) | simpleSlots(1) | simpleSlots(2)) & ~suitSlots(k),
                     simples + twoSuits);
    }
    // Pongs limit the shape rather than the faces, so this plan is a flag instead of a mask; one
    // melded chow ends it.
    plans.pongs = allPongsFan(rules) >= need && !chows;
    return plans;
}

// Tiles off the plan are dropped, not replaced, so the smaller hand counts as further from ready.
HandCounts onlyFaces(const HandCounts& hand, uint64_t faces) {
    HandCounts kept = hand;
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if (((faces >> slot) & 1) == 0) kept[static_cast<size_t>(slot)] = 0;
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
    // The seat itself appears here by its public record too; its concealed tiles are in `winner`
    // alone.
    std::array<player, 4> seats{publicRecord(view, 1), publicRecord(view, 2), publicRecord(view, 3),
                                publicRecord(view, 4)};
    FanContext table;
    table.wind = Wind(view.wind);
    table.boss = Seat(view.boss);
    // The player whose tile completes the hand: the seat on a self-draw, else the discarder, who
    // is then also the loser.
    table.activeplayer = Seat(selfDraw ? view.seat : discarder);
    table.loseplayer = selfDraw ? kNoSeat : Seat(discarder);
    table.laststep = view.laststep < 40 ? view.laststep : 0;
    table.activecard = Tile(tile);
    table.wallempty = view.wallLeft == 0;
    table.rules = RuleSet(view.hkorgd);
    // These point into the local `seats`, which must outlive the count below.
    table.seats = {&seats[0], &seats[1], &seats[2], &seats[3]};
    return countWinNow(winner, Tile(tile), selfDraw ? 1 : 0, table).fan;
}

int honourPongFan(int slot, const SeatView& view) {
    if (slot >= 31) return 1;
    if (slot < 27) return 0;
    // Slots 27 to 30 become winds 1 to 4. A wind that is both the seat's own and the prevailing
    // one brings 2.
    const int wind = slot - 27 + 1;
    return (wind == view.poswind ? 1 : 0) + (wind == view.wind ? 1 : 0);
}

// Leaves out the fan of a concealed hand, which plansOf adds itself.
int sureFan(const SeatView& view, const HandCounts& hand) {
    int fan = view.seat == view.boss ? 1 : 0;
    if (view.flowers.empty()) ++fan;
    for (int flower : view.flowers)
        if (flower % 4 + 1 == view.poswind) {
            ++fan;
            // A second matching flower adds nothing.
            break;
        }
    for (const WinRow& row : view.meldRows) {
        if (row[0] <= kGroupPong && row[1] >= 3)
            fan += honourPongFan((row[1] == 3 ? 27 : 31) + row[3], view);
    }
    for (int slot = 27; slot < kFaceSlots; ++slot) {
        // A face has four copies, so one held three times here cannot also be a melded pong, and
        // no pong is counted twice.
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
    // Held faces start at the penalty for an unreachable minimum, and plans can only lower it.
    // Faces not held keep kNotHeld, since the loops below skip them.
    best.fill(kNotHeld);
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if (hand[static_cast<size_t>(slot)] > 0)
            best[static_cast<size_t>(slot)] =
                static_cast<int8_t>(plain[static_cast<size_t>(slot)] + kUnreachable);
    const auto improve = [&best](int slot, int shanten) {
        int8_t& at = best[static_cast<size_t>(slot)];
        at = static_cast<int8_t>(std::min<int>(at, shanten));
    };
    for (const uint64_t faces : plans.faces) {
        const HandCounts kept = onlyFaces(hand, faces);
        const auto within = discardShanten(kept, rules);
        // Throwing a tile off the plan costs the plan nothing, so such a face gets the distance of
        // the whole kept part. With 11 tiles on the plan and 3 off it, any of those 3 leaves all
        // 11.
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
            // Takes the thrown tile out for the count and puts it back after, so the next face
            // starts from the full hand.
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
    // The same penalty as in reachableDiscardShanten; the two must stay alike, because strongClaim
    // and strongMakesKong compare their results directly.
    int best = plain + kUnreachable;
    for (const uint64_t faces : plans.faces)
        best = std::min(best, shanten(onlyFaces(hand, faces), rules));
    if (plans.pongs) best = std::min(best, pongsShanten(hand, rules));
    return best;
}

}  // namespace hk
