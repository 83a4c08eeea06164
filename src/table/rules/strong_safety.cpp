#include "table/rules/strong_safety.hpp"

#include <algorithm>

#include "table/rules/tiles.hpp"

namespace hk {

namespace {

constexpr float kDeclared = 1.0f;
constexpr float kLargeHand = 0.7f;
constexpr float kThreeMelds = 0.5f;
// A face the threatening seat let go itself: no rule stops it from waiting on it later, but a
// declared seat throws what it draws and could not win on.
constexpr float kItsOwnDiscard = 0.25f;
// A face thrown since a seat declared and not won on: at a table without a minimum fan the seat
// takes every win it has, so it does not wait on the face; with a minimum it may have let a
// small win go.
constexpr float kPassedAtMinimum = 0.25f;

// The chance-like weight that a ready hand waits on a face: the ways its tiles could be held,
// counted from the copies the deciding seat cannot see. Pairs and singles wait on the face
// itself; partial runs wait from one or two faces away.
float waitWeight(int slot, const HandCounts& unseen) {
    const int here = unseen[slot];
    float ways = static_cast<float>(here * (here - 1) / 2 + here);
    if (slot < 27) {
        const int n = slot % 9;
        const auto at = [&](int d) { return static_cast<float>(unseen[slot + d]); };
        if (n <= 6) ways += at(1) * at(2);
        if (n >= 2) ways += at(-1) * at(-2);
        if (n >= 1 && n <= 7) ways += at(-1) * at(1);
        return std::min(1.0f, ways / 40.0f);
    }
    return std::min(1.0f, ways / 9.0f);
}

// What a seat's melds say about its hand: how threatening, and which faces its hand needs.
struct Signs {
    float level = 0;
    bool oneSuit = false;
    int suit = -1;
    int dragonPongs = 0;
    int windPongs = 0;
};

Signs readSigns(const std::vector<std::vector<int>>& melds) {
    Signs signs;
    int suits = 0;
    for (const auto& meld : melds) {
        const int kind = tileKind(meld.front());
        const bool pong = meld.size() >= 3 && faceIndex(meld[0]) == faceIndex(meld[1]);
        if (kind < 3) {
            if (signs.suit != kind) ++suits;
            signs.suit = kind;
        }
        if (pong && kind == 4) ++signs.dragonPongs;
        if (pong && kind == 3) ++signs.windPongs;
    }
    signs.oneSuit = melds.size() >= 2 && suits <= 1;
    if (melds.size() >= 3) signs.level = kThreeMelds;
    if (signs.oneSuit || signs.dragonPongs >= 2 || signs.windPongs >= 3) signs.level = kLargeHand;
    return signs;
}

// Whether a large hand of these signs needs the face: its suit and the honours, the missing
// dragon, or the winds.
bool needed(const Signs& signs, int slot) {
    const int kind = slot < 27 ? slot / 9 : slot < 31 ? 3 : 4;
    if (signs.oneSuit && (kind == signs.suit || kind >= 3)) return true;
    if (signs.dragonPongs >= 2 && kind == 4) return true;
    return signs.windPongs >= 3 && kind == 3;
}

// The faces thrown by any seat since seat `declarer` declared ready, its declaring discard left
// out (its wait may hold that face), that nobody claimed: the declared seat's win check saw each.
HandCounts passedSince(const SeatView& view, int declarer) {
    HandCounts passed{};
    const size_t d = static_cast<size_t>(declarer - 1);
    for (size_t t = 0; t < 4; ++t) {
        const std::vector<int>& thrown = view.discards[t];
        const size_t from = static_cast<size_t>(std::max(0, view.declaredAt[d][t])) + (t == d);
        for (size_t k = from; k < thrown.size(); ++k)
            if (thrown[k] >= 0 && thrown[k] < kFirstFlower)
                ++passed[static_cast<size_t>(faceIndex(thrown[k]) - 1)];
    }
    return passed;
}

}  // namespace

Threats readThreats(const SeatView& view, const HandCounts& unseen) {
    Threats threats;
    for (int other = 1; other <= 4; ++other) {
        if (other == view.seat) continue;
        const size_t s = static_cast<size_t>(other - 1);
        Signs signs = readSigns(view.melds[s]);
        const bool declared = view.declared[s];
        if (declared) signs.level = kDeclared;
        if (signs.level <= 0) continue;
        HandCounts thrown{};
        for (int tile : view.discards[s])
            if (tile >= 0 && tile < kFirstFlower)
                ++thrown[static_cast<size_t>(faceIndex(tile) - 1)];
        const bool largeOnly = !declared && signs.level == kLargeHand;
        const HandCounts passed = declared ? passedSince(view, other) : HandCounts{};
        const float passedWeight = view.fanrequired > 0 ? kPassedAtMinimum : 0.0f;
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (largeOnly && !needed(signs, slot)) continue;
            float danger = signs.level * waitWeight(slot, unseen);
            if (thrown[slot] > 0) danger *= kItsOwnDiscard;
            if (passed[slot] > 0) danger *= passedWeight;
            threats.danger[slot] = std::max(threats.danger[slot], danger);
        }
        threats.level = std::max(threats.level, signs.level);
    }
    return threats;
}

}  // namespace hk
