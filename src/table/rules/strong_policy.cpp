#include "table/rules/strong_policy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "table/rules/hint.hpp"
#include "table/rules/strong_fan.hpp"
#include "table/rules/strong_safety.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

namespace {

// Scores of a discard, in the units of one useful tile.
constexpr double kStep = 100;        // one tile nearer to ready
constexpr double kPlainStep = 10;    // ...counted without the minimum fan, among equals
constexpr double kValuePair = 3;     // a pair of a dragon or a value wind: its pong is fan
constexpr double kDeadHonour = 0.5;  // an honour nobody can pair any more goes first
// How much a threat weighs against the hand, by the hand's own tiles from ready: a hand one
// tile or less from ready pushes on, a far one folds; a ready hand still throws the safer of
// two tiles that keep its waits alike. (Measured in the arena: against seats that declare every
// ready hand, folding earlier costs more wins than it saves.)
constexpr double kFoldWeight[3] = {1, 5, 30};
// A declaration locks the hand, so only a wait this wide is declared, and only when nobody
// threatens (an undeclared hand may still throw safe tiles).
constexpr int kDeclareAt = 8;
// How much more a useful tile counts when a discard can bring it (measured in the arena).
constexpr double kPongFromAnySeat = 4;
constexpr double kChowFromTheSeatBefore = 1;
// A seat's own added kong can be robbed by a seat that waits on its tile.
constexpr float kRobbable = 0.2f;

constexpr int kGroupConcealedKong = 1;
constexpr int kGroupExposedKong = 3;
constexpr int kGroupPong = 4;
constexpr int kGroupChow = 5;

int slotOf(int tile) { return faceIndex(tile) - 1; }
int tileOfSlot(int slot) { return slot * 4; }

// How well a face fits the rest of the hand: its other copies, and suit tiles within two.
int fitOf(const HandCounts& hand, int slot) {
    int fit = 2 * (hand[static_cast<size_t>(slot)] - 1);
    if (slot < 27) {
        const int n = slot % 9;
        for (int d = -2; d <= 2; ++d)
            if (d != 0 && n + d >= 0 && n + d <= 8) fit += hand[static_cast<size_t>(slot + d)];
    }
    return fit;
}

// The view after the seat melds `tiles` (the claimed tile among them) as a group of `type`;
// `fromHand` of them leave its hand.
SeatView melded(const SeatView& view, const std::vector<int>& tiles,
                const std::vector<int>& fromHand, int type) {
    SeatView after = view;
    after.melds[static_cast<size_t>(view.seat - 1)].push_back(tiles);
    WinRow row{type, tileKind(tiles[0]), type == kGroupConcealedKong ? 1 : 0, 0, 0, 0, 0};
    for (size_t k = 0; k < tiles.size() && k < 4; ++k) row[3 + k] = tileFace(tiles[k]);
    after.meldRows.push_back(row);
    for (int tile : fromHand) {
        const auto at = std::find(after.hand.begin(), after.hand.end(), tile);
        if (at != after.hand.end()) after.hand.erase(at);
    }
    return after;
}

// Hand tiles of a face: the first `count` of them in hand order.
std::vector<int> tilesOfSlot(const std::vector<int>& hand, int slot, int count) {
    std::vector<int> tiles;
    for (int tile : hand)
        if (tile < kFirstFlower && slotOf(tile) == slot && static_cast<int>(tiles.size()) < count)
            tiles.push_back(tile);
    return tiles;
}

// The winning tiles left to a ready hand that would reach the table's minimum fan.
int winningTilesLeft(const SeatView& view, uint64_t waits, const HandCounts& unseen) {
    std::vector<int> faces;
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if ((waits >> (slot + 1)) & 1) faces.push_back(slot + 1);
    const int other = view.seat % 4 + 1;
    int left = 0;
    for (int face : faces) {
        const int slot = face - 1;
        const int tile = tileOfSlot(slot);
        if (view.fanrequired <= 0 ||
            countedWinFan(view, tile, false, other, faces) >= view.fanrequired ||
            countedWinFan(view, tile, true, other, faces) >= view.fanrequired)
            left += unseen[static_cast<size_t>(slot)];
    }
    return left;
}

// The useful tiles of a hand not yet ready, each weighted by how many seats' discards can bring
// it: one the hand holds twice comes as a pong from any seat, one next to two held tiles as a
// chow from the seat before, the others only from the wall.
double claimableUseful(const HandCounts& hand, int discarded, const UsefulTiles& useful,
                       const HandCounts& unseen) {
    HandCounts held = hand;
    --held[static_cast<size_t>(discarded)];
    const auto has = [&held](int slot) { return held[static_cast<size_t>(slot)] > 0; };
    double weighted = 0;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        if (!((useful.faces >> (slot + 1)) & 1)) continue;
        double weight = 1;
        if (held[static_cast<size_t>(slot)] >= 2) weight += kPongFromAnySeat;
        if (slot < 27) {
            const int n = slot % 9;
            const bool chow = (n >= 2 && has(slot - 2) && has(slot - 1)) ||
                              (n >= 1 && n <= 7 && has(slot - 1) && has(slot + 1)) ||
                              (n <= 6 && has(slot + 1) && has(slot + 2));
            if (chow) weight += kChowFromTheSeatBefore;
        }
        weighted += weight * unseen[static_cast<size_t>(slot)];
    }
    return weighted;
}

// How often a winning tile of a face comes, per unseen copy, about 1 for a middle face with
// an average of tiles unseen around it. The fewer tiles the others may hold within two faces of
// it, the likelier one who draws it lets it go; terminals come less often, faces the hand holds
// itself (a pair, or a single waiting for its pair) and honours more. Measured in the arena
// against the table's own computers.
double waitWeight(int slot, int held, const HandCounts& unseen) {
    constexpr double kPerTileAround = 0.06;
    constexpr double kScale = 1.82;
    if (slot >= 27) return kScale * 0.81;
    const int n = slot % 9;
    int around = 0;
    for (int d = -2; d <= 2; ++d)
        if (d != 0 && n + d >= 0 && n + d <= 8) around += unseen[static_cast<size_t>(slot + d)];
    double face = held > 0 ? 1.12 : 1;
    if (n == 0 || n == 8) face = held > 0 ? 1.07 : 0.82;
    if (n == 1 || n == 7) face = held > 0 ? 1.06 : 0.86;
    return kScale * face * std::exp(-kPerTileAround * around);
}

// The winning tiles of a ready hand, each weighted by how often its face comes; `hand` holds
// one tile of `discarded` (a slot, or -1) more than the ready hand.
double weightedWaits(const HandCounts& hand, int discarded, uint64_t faces,
                     const HandCounts& unseen) {
    double sum = 0;
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if ((faces >> (slot + 1)) & 1)
            sum += unseen[static_cast<size_t>(slot)] *
                   waitWeight(slot, hand[static_cast<size_t>(slot)] - (slot == discarded ? 1 : 0),
                              unseen);
    return sum;
}

// The useful tiles of a hand of ready size; of a ready hand at a table without a minimum, its
// weighted winning tiles.
double usefulOf(const SeatView& view, const HandCounts& hand, const HandCounts& unseen) {
    const UsefulTiles useful = usefulTiles(hand, shantenRulesOf(view), unseen);
    if (view.fanrequired == 0 && useful.shanten == 0)
        return weightedWaits(hand, -1, useful.faces, unseen);
    return useful.count;
}

struct Choice {
    int slot = -1;
    int shanten = std::numeric_limits<int>::max();  // counting the minimum fan
    double useful = 0;
    double score = -std::numeric_limits<double>::infinity();
};

// The best discard of a hand of a tile more than ready, as the view's hand holds it.
// `reach` as from reachableDiscardShanten(view, hand).
Choice bestDiscard(const SeatView& view, const HandCounts& hand, const HandCounts& unseen,
                   const Threats& threats, const std::array<int8_t, kFaceSlots>& reach) {
    const ShantenRules rules = shantenRulesOf(view);
    int nearest = std::numeric_limits<int>::max();
    for (int8_t s : reach) nearest = std::min<int>(nearest, s);
    const double fold = threats.level * kFoldWeight[std::clamp(nearest, 0, 2)];

    Choice best;
    for (const DiscardHint& hint : discardHints(hand, rules, unseen)) {
        const int slot = hint.face - 1;
        int shanten = reach[static_cast<size_t>(slot)];
        double useful = hint.after.count;
        if (view.fanrequired == 0 && hint.after.shanten == 0)
            useful = weightedWaits(hand, slot, hint.after.faces, unseen);
        if (view.fanrequired > 0 && shanten == 0) {
            SeatView after = view;
            const auto at = std::find_if(after.hand.begin(), after.hand.end(), [slot](int t) {
                return t < kFirstFlower && slotOf(t) == slot;
            });
            if (at != after.hand.end()) after.hand.erase(at);
            useful = winningTilesLeft(after, hint.after.faces, unseen);
            if (useful == 0) shanten = 1;
        }
        double score =
            -kStep * shanten - kPlainStep * hint.after.shanten +
            (hint.after.shanten > 0 ? claimableUseful(hand, slot, hint.after, unseen) : useful);
        score -= 0.01 * fitOf(hand, slot);
        if (slot >= 27 && unseen[static_cast<size_t>(slot)] == 0) score += kDeadHonour;
        if (hand[static_cast<size_t>(slot)] >= 2 && honourPongFan(slot, view) > 0)
            score -= kValuePair;
        score -= fold * threats.danger[static_cast<size_t>(slot)];
        if (score > best.score) best = {slot, shanten, useful, score};
    }
    return best;
}

struct ClaimValue {
    int shanten = std::numeric_limits<int>::max();
    double useful = 0;
    int fan = 0;
};

bool better(const ClaimValue& a, const ClaimValue& b) {
    if (a.shanten != b.shanten) return a.shanten < b.shanten;
    if (a.fan != b.fan) return a.fan > b.fan;
    return a.useful > b.useful;
}

}  // namespace

int strongDiscard(const SeatView& view) {
    if (view.hand.empty()) return -1;
    const HandCounts hand = countFaces(view.hand);
    const HandCounts unseen = unseenFaces(view);
    const Choice choice = bestDiscard(view, hand, unseen, readThreats(view, unseen),
                                      reachableDiscardShanten(view, hand));
    // The fresh tile, last, when it is of the chosen face; else the face's last copy.
    for (int at = static_cast<int>(view.hand.size()) - 1; at >= 0; --at) {
        const int tile = view.hand[static_cast<size_t>(at)];
        if (tile < kFirstFlower && slotOf(tile) == choice.slot) return at;
    }
    return static_cast<int>(view.hand.size()) - 1;
}

ClaimChoice strongClaim(const SeatView& view, Tile discardTile, bool mayChow) {
    const int discard = discardTile.id();
    ClaimChoice none;
    if (view.declared[static_cast<size_t>(view.seat - 1)] || discard < 0 || discard >= kFirstFlower)
        return none;
    const HandCounts hand = countFaces(view.hand);
    const HandCounts unseen = unseenFaces(view);
    const Threats threats = readThreats(view, unseen);
    const ClaimValue now{reachableShanten(view, hand), usefulOf(view, hand, unseen), 0};

    const int slot = slotOf(discard);
    ClaimValue best = now;
    ClaimChoice chosen;
    const auto weigh = [&](Claim kind, const std::vector<int>& fromHand, int type) {
        std::vector<int> meld = fromHand;
        meld.insert(
            type == kGroupChow ? std::lower_bound(meld.begin(), meld.end(), discard) : meld.end(),
            discard);
        const SeatView after = melded(view, meld, fromHand, type);
        const HandCounts left = countFaces(after.hand);
        ClaimValue value;
        if (kind == Claim::kong) {
            value.shanten = reachableShanten(after, left);
            value.useful = usefulOf(after, left, unseen);
        } else {
            // A claim that brings the hand no nearer whatever it throws after is worth its
            // weighing only for fan or a ready hand's wait.
            const auto reach = reachableDiscardShanten(after, left);
            const int nearest = *std::min_element(reach.begin(), reach.end());
            if (nearest >= now.shanten && now.shanten > 0 && honourPongFan(slot, view) == 0) return;
            if (nearest > now.shanten) return;
            const Choice next = bestDiscard(after, left, unseen, threats, reach);
            value.shanten = next.shanten;
            value.useful = next.useful;
        }
        if (kind != Claim::chow) value.fan = honourPongFan(slot, view);
        // As near as before, a claim is worth it for its fan or a kong's extra draw, and only
        // if it keeps most of the useful tiles.
        const bool nearer = value.shanten < now.shanten;
        // A ready hand claims for more winning tiles as well: the claim costs it no tempo.
        const bool asNear =
            value.shanten == now.shanten &&
            (((value.fan > 0 || kind == Claim::kong) && 2 * value.useful >= now.useful) ||
             (now.shanten == 0 && value.useful > now.useful));
        if ((nearer || asNear) && (chosen.kind == Claim::none || better(value, best))) {
            best = value;
            chosen.kind = kind;
            chosen.first = chosen.second = -1;
            if (kind == Claim::chow) {
                const auto position = [&view](int tile) {
                    return static_cast<int>(std::find(view.hand.begin(), view.hand.end(), tile) -
                                            view.hand.begin());
                };
                chosen.first = std::min(position(fromHand[0]), position(fromHand[1]));
                chosen.second = std::max(position(fromHand[0]), position(fromHand[1]));
            }
        }
    };
    const int held = hand[static_cast<size_t>(slot)];
    if (held >= 3) weigh(Claim::kong, tilesOfSlot(view.hand, slot, 3), kGroupExposedKong);
    if (held >= 2) weigh(Claim::pong, tilesOfSlot(view.hand, slot, 2), kGroupPong);
    if (mayChow && slot < 27) {
        const int n = slot % 9;
        for (int low = n - 2; low <= n; ++low) {
            if (low < 0 || low + 2 > 8) continue;
            std::vector<int> fromHand;
            for (int k = low; k <= low + 2; ++k) {
                if (k == n) continue;
                const auto tiles = tilesOfSlot(view.hand, slot - n + k, 1);
                if (!tiles.empty()) fromHand.push_back(tiles[0]);
            }
            if (fromHand.size() == 2) weigh(Claim::chow, fromHand, kGroupChow);
        }
    }
    return chosen;
}

bool strongMakesKong(const SeatView& view, Face face, bool concealed) {
    const int slot = face.index() - 1;
    if (slot < 0 || slot >= kFaceSlots) return false;
    const HandCounts hand = countFaces(view.hand);
    const auto reach = reachableDiscardShanten(view, hand);
    const int nearest = *std::min_element(reach.begin(), reach.end());
    if (concealed) {
        const std::vector<int> tiles = tilesOfSlot(view.hand, slot, 4);
        if (tiles.size() < 4) return false;
        const SeatView after = melded(view, tiles, tiles, kGroupConcealedKong);
        return reachableShanten(after, countFaces(after.hand)) <= nearest;
    }
    if (hand[static_cast<size_t>(slot)] == 0) return false;
    const HandCounts unseen = unseenFaces(view);
    if (readThreats(view, unseen).danger[static_cast<size_t>(slot)] >= kRobbable) return false;
    return reach[static_cast<size_t>(slot)] <= nearest;
}

int strongDeclares(const SeatView& view, const std::vector<std::vector<int>>& options) {
    const HandCounts unseen = unseenFaces(view);
    if (readThreats(view, unseen).level > 0) return -1;
    int best = -1, bestLeft = -1;
    for (size_t i = 0; i < options.size(); ++i) {
        const std::vector<int>& option = options[i];
        if (option.size() < 2 || option[0] < 0) continue;
        SeatView after = view;
        const auto at = std::find(after.hand.begin(), after.hand.end(), option[0]);
        if (at == after.hand.end()) continue;
        after.hand.erase(at);
        uint64_t waits = 0;
        for (size_t k = 1; k < option.size(); ++k)
            if (option[k] >= 1 && option[k] <= kFaceSlots) waits |= uint64_t{1} << option[k];
        const int left = winningTilesLeft(after, waits, unseen);
        if (left > bestLeft) {
            best = static_cast<int>(i);
            bestLeft = left;
        }
    }
    return bestLeft >= kDeclareAt ? best : -1;
}

bool strongTakesWin(const SeatView& view, Tile tile, bool selfDraw, Seat discarder,
                    const std::vector<int>& waits) {
    if (view.fanrequired <= 0) return true;
    return countedWinFan(view, tile.id(), selfDraw, discarder.number(), waits) >= view.fanrequired;
}

}  // namespace hk
