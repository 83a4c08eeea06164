#include "table/rules/ai.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "table/rules/tiles.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

namespace {

constexpr int kUndecided = kTodoUndecided;
constexpr int kCollectPairs = kTodoCollectPairs;

bool isSuited(int id) { return tileKind(id) <= 2; }
bool isSuitCode(int k) { return k >= 0 && k <= 2; }
bool sameFace(int a, int b) { return tileKind(a) == tileKind(b) && tileFace(a) == tileFace(b); }

// The keep-value of a lone honour. Hands are sorted, so an honour heads one only when it holds
// no suited tile; the values there are much higher.
int loneHonourValue(int id, bool atFront, const DiscardContext& context) {
    const int wind = tileFace(id) + 1;
    const bool seatWind = wind == context.poswind;
    const bool tableWind = wind == context.wind;
    if (tileKind(id) == 4) return atFront ? 44 : 2;
    if (seatWind && tableWind) return atFront ? 46 : 3;
    if (seatWind || tableWind) return atFront ? 44 : 2;
    return 0;
}

// A tile's kind, face and face index, looked up: the keep score asks them of every tile of
// every hand a computer discards from.
struct TileFacts {
    uint8_t kind, face, faceindex;
};
constexpr std::array<TileFacts, kTileCount> kTileFacts = [] {
    std::array<TileFacts, kTileCount> facts{};
    for (int id = 0; id < kTileCount; ++id)
        facts[size_t(id)] = {uint8_t(tileKind(id)), uint8_t(tileFace(id)), uint8_t(faceIndex(id))};
    return facts;
}();

// Which faces the tiles of a hand show, kind by kind: a bit per face held, and a bit per face
// held more than once.
struct HandFaces {
    std::array<unsigned, 6> faces{};
    std::array<unsigned, 6> pairs{};
    explicit HandFaces(const std::vector<int>& list) {
        for (int id : list) {
            const TileFacts& t = kTileFacts[size_t(id)];
            const unsigned bit = 1u << t.face;
            pairs[t.kind] |= faces[t.kind] & bit;
            faces[t.kind] |= bit;
        }
    }
};

// kNearest[others][face]: how far the nearest face of `others` lies from `face` (0: none).
constexpr std::array<std::array<uint8_t, 9>, 512> kNearest = [] {
    std::array<std::array<uint8_t, 9>, 512> nearest{};
    for (unsigned others = 1; others < 512; ++others)
        for (int face = 0; face < 9; ++face) {
            int best = 0;
            for (int other = 0; other < 9; ++other) {
                const int distance = other > face ? other - face : face - other;
                if ((others >> other & 1u) && distance > 0 && (best == 0 || distance < best))
                    best = distance;
            }
            nearest[others][size_t(face)] = uint8_t(best);
        }
    return nearest;
}();

// How well the tile at i fits the rest of the hand. A suited tile scores its best partner:
// another tile of its suit 50 less their distance, a tile of another kind 1.
int keepScore(const std::vector<int>& list, size_t i, const HandFaces& hand,
              const DiscardContext& context) {
    const int tile = list[i];
    const TileFacts& facts = kTileFacts[size_t(tile)];
    const size_t kind = facts.kind;
    const unsigned bit = 1u << facts.face;
    const bool paired = (hand.pairs[kind] & bit) != 0;
    if (kind <= 2) {
        if (facts.faceindex == context.cardjustupped) {
            if (context.log) context.log("has same uiid card" + std::to_string(tile));
            return 1000;
        }
        if (paired) return 50;
        const int nearest = kNearest[hand.faces[kind] & ~bit][facts.face];
        if (nearest == 0) return list.size() > 1 ? 1 : 0;
        return 50 - nearest;
    }
    if (paired) return 50;
    return loneHonourValue(tile, i == 0, context);
}

std::array<int, 3> suitScores(const std::array<std::vector<int>, 3>& suits) {
    std::array<int, 3> scores{};
    for (int k = 0; k < 3; ++k) {
        const std::vector<int>& tiles = suits[k];
        for (size_t i = 1; i < tiles.size(); ++i) {
            const int step = tileFace(tiles[i]) - tileFace(tiles[i - 1]);
            if (step == 0) {
                scores[k] += 3;
            } else if (step == 1) {
                scores[k] += 2;
            } else if (step == 2) {
                scores[k] += 1;
            }
        }
        scores[k] += 10 * static_cast<int>(tiles.size());
    }
    return scores;
}

int countPairs(const std::vector<int>& sorted) {
    int pairs = 0;
    size_t j = 0;
    while (j + 1 < sorted.size()) {
        if (sameFace(sorted[j], sorted[j + 1])) {
            ++pairs;
            j += 2;
        } else {
            ++j;
        }
    }
    return pairs;
}

int bestSuit(const std::array<int, 3>& score) {
    if (score[0] > score[1]) return score[0] > score[2] ? 0 : 2;
    return score[1] > score[2] ? 1 : 2;
}

// Settles an undecided seat's strategy if the hand or the human's discards allow; otherwise
// returns the tile to throw from the two suits it is not leaning towards (-1 for none).
int decideOrLean(const std::vector<int>& sorted, int& todotype, int p11throw, int p12throw,
                 const DiscardContext& context) {
    std::array<std::vector<int>, 3> suits;
    for (int id : sorted) {
        if (isSuited(id)) suits[tileKind(id)].push_back(id);
    }
    if (countPairs(sorted) >= 4) {
        todotype = kCollectPairs;
        return -1;
    }
    const size_t suited = suits[0].size() + suits[1].size() + suits[2].size();
    for (int k = 0; k < 3 && suited > 0; ++k) {
        if (static_cast<double>(suits[k].size()) / static_cast<double>(suited) >= 0.5) {
            todotype = k;
            return -1;
        }
    }
    std::array<int, 3> score = suitScores(suits);
    if (p12throw >= 0 && isSuitCode(p11throw) && isSuitCode(p12throw)) {
        todotype = score[p11throw] > score[p12throw] ? p11throw : p12throw;
        return -1;
    }
    // The human has shown at most one suit he throws away: lean towards it without settling.
    if (isSuitCode(p11throw)) score[p11throw] += 15;
    const int keep = bestSuit(score);
    std::vector<int> candidates;
    for (int k = 0; k < 3; ++k) {
        if (k != keep) candidates.insert(candidates.end(), suits[k].begin(), suits[k].end());
    }
    // Only a hand without suited tiles leaves nothing here; then keep-score decides over it all.
    const std::vector<int>& from = candidates.empty() ? sorted : candidates;
    return from[AI1(from, context)];
}

}  // namespace

int AI1(const std::vector<int>& inputlist, const DiscardContext& context) {
    if (inputlist.empty()) return -1;
    const size_t n = inputlist.size();
    const HandFaces hand(inputlist);
    std::array<int, 24> scoreHere;
    std::vector<int> scoreLong(n > scoreHere.size() ? n : 0);
    int* score = n > scoreHere.size() ? scoreLong.data() : scoreHere.data();
    for (size_t i = 0; i < n; ++i) score[i] = keepScore(inputlist, i, hand, context);
    // The last tile takes a tie it is part of; among the others the lowest position wins.
    size_t best = n - 1;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (score[i] < score[best]) best = i;
    }
    return static_cast<int>(best);
}

int AI2(const std::vector<int>& inputlist, int& todotype, int p11throw, int p12throw,
        const DiscardContext& context) {
    if (inputlist.empty()) return -1;
    const std::vector<int>& hand = inputlist;
    // An undecided seat reads its hand in order; a decided one reads it as it stands, without a
    // copy (every computer discard comes here).
    std::vector<int> sorted;
    int chosen = -1;
    if (todotype == kUndecided) {
        sorted = inputlist;
        std::sort(sorted.begin(), sorted.end());
        chosen = decideOrLean(sorted, todotype, p11throw, p12throw, context);
    }
    const std::vector<int>& work = sorted.empty() ? inputlist : sorted;
    if (chosen < 0 && todotype != kCollectPairs) {
        auto offSuit = std::find_if(work.begin(), work.end(), [todotype](int id) {
            return isSuited(id) && tileKind(id) != todotype;
        });
        if (offSuit != work.end()) chosen = *offSuit;
    }
    if (chosen < 0) chosen = work[AI1(work, context)];
    auto at = std::find(hand.begin(), hand.end(), chosen);
    return at == hand.end() ? static_cast<int>(hand.size()) - 1
                            : static_cast<int>(at - hand.begin());
}

int computerDiscard(player& seat, RuleSet rules, int p11type, int p12type, Wind wind,
                    int cardjustupped, const RandomRange& randomRange, const LogSink& log) {
    if (seat.handlist.empty()) return -1;
    if (seat.aistate == 10) {
        seat.aistate = 1;
        const int size = static_cast<int>(seat.handlist.size());
        // The tile just drawn stands last and is never the random throw.
        return size > 1 ? randomRange(0, size - 1) : 0;
    }
    if (seat.aistate != 1) return -1;
    const DiscardContext context{seat.poswind, wind.number(), cardjustupped, log};
    if (rules.claimsEverything()) return AI1(seat.handlist, context);
    return AI2(seat.handlist, seat.todotype, p11type, p12type, context);
}

}  // namespace hk
