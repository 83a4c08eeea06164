#include "table/rules/ai.hpp"

#include <algorithm>
#include <array>
#include <climits>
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

// A tile's kind, face, face index and place in a hand's face bits (kind * 9 + face), looked up:
// the keep score asks them of every tile of every hand a computer discards from.
struct TileFacts {
    uint8_t kind, face, faceindex, bit;
};
constexpr std::array<TileFacts, kTileCount> kTileFacts = [] {
    std::array<TileFacts, kTileCount> facts{};
    for (int id = 0; id < kTileCount; ++id)
        facts[size_t(id)] = {uint8_t(tileKind(id)), uint8_t(tileFace(id)), uint8_t(faceIndex(id)),
                             uint8_t(tileKind(id) * 9 + tileFace(id))};
    return facts;
}();

// Which faces the tiles of a hand show, every kind side by side in one word (nine bits a kind):
// a bit per face held, and a bit per face held more than once.
struct HandFaces {
    uint64_t faces = 0;
    uint64_t pairs = 0;
    explicit HandFaces(const std::vector<int>& list) {
        for (int id : list) {
            const uint64_t bit = uint64_t{1} << kTileFacts[size_t(id)].bit;
            pairs |= faces & bit;
            faces |= bit;
        }
    }
    // The faces held of suit `kind`, nine bits.
    unsigned suit(size_t kind) const { return static_cast<unsigned>(faces >> (9 * kind)) & 511u; }
};

// kSuitKeep[held][face]: the keep score of an unpaired suited tile of `face` among the faces
// `held` of its suit: 50 less the distance to the nearest other face held, 1 when there is none.
constexpr std::array<std::array<uint8_t, 9>, 512> kSuitKeep = [] {
    std::array<std::array<uint8_t, 9>, 512> keep{};
    for (unsigned held = 0; held < 512; ++held)
        for (int face = 0; face < 9; ++face) {
            int best = 0;
            for (int other = 0; other < 9; ++other) {
                const int distance = other > face ? other - face : face - other;
                if ((held >> other & 1u) && distance > 0 && (best == 0 || distance < best))
                    best = distance;
            }
            keep[held][size_t(face)] = uint8_t(best == 0 ? 1 : 50 - best);
        }
    return keep;
}();

// Out of line: the keep score's loop stays small without the line's text.
[[gnu::noinline]] void logChowedFace(const DiscardContext& context, int tile) {
    if (context.log) context.log("has same uiid card" + std::to_string(tile));
}

// How well a tile (at the front of the list or not) fits the rest of the hand (a lone tile goes
// whatever it scores). A suited tile scores its best partner: another tile of its suit 50 less
// their distance, a tile of another kind 1.
int keepScore(int tile, bool atFront, const HandFaces& hand, const DiscardContext& context) {
    const TileFacts& facts = kTileFacts[size_t(tile)];
    const bool paired = (hand.pairs >> facts.bit & 1u) != 0;
    if (facts.kind <= 2) {
        if (facts.faceindex == context.cardjustupped) {
            logChowedFace(context, tile);
            return 1000;
        }
        if (paired) return 50;
        return kSuitKeep[hand.suit(facts.kind)][facts.face];
    }
    if (paired) return 50;
    return loneHonourValue(tile, atFront, context);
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
    const size_t n = inputlist.size();
    if (n == 0) return -1;
    const HandFaces hand(inputlist);
    // One pass in hand order, which the log lines follow.
    size_t best = 0;
    int bestScore = INT_MAX;
    for (size_t i = 0; i < n; ++i) {
        const int score = keepScore(inputlist[i], i == 0, hand, context);
        // The last tile takes a tie it is part of; among the others the lowest position wins.
        if (score < bestScore || (score == bestScore && i + 1 == n)) {
            bestScore = score;
            best = i;
        }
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
