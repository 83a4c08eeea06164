#include "table/rules/ai.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "table/rules/tiles.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

namespace {

constexpr int kUndecided = kTodoUndecided;
constexpr int kCollectPairs = kTodoCollectPairs;

bool isSuited(int id) { return tileKind(id) <= 2; }
bool isSuitCode(int k) { return k >= 0 && k <= 2; }
bool sameFace(int a, int b) { return tileKind(a) == tileKind(b) && tileFace(a) == tileFace(b); }

// Where a face's bit lies in a hand's face bits: the suits 17 bits apart, so that a suit's faces
// moved up to eight faces either way land in the gap after or before it and never in another
// suit, then the winds, the dragons and the flowers.
constexpr unsigned kSuitStride = 17;
constexpr unsigned kFirstWindBit = 2 * kSuitStride + 9;
constexpr unsigned kFirstDragonBit = kFirstWindBit + 4;
constexpr unsigned kFirstFlowerBit = kFirstDragonBit + 3;

// A tile's bit in a hand's face bits. The keep score asks it of every tile of every hand a
// computer discards from: the bit itself is looked up, which saves a shift by a variable count
// for each tile.
constexpr std::array<uint64_t, kTileCount> kFaceBit = [] {
    std::array<uint64_t, kTileCount> bits{};
    constexpr unsigned kFirstBit[] = {
        0, kSuitStride, 2 * kSuitStride, kFirstWindBit, kFirstDragonBit, kFirstFlowerBit};
    for (int id = 0; id < kTileCount; ++id)
        bits[size_t(id)] = uint64_t{1} << (kFirstBit[tileKind(id)] + unsigned(tileFace(id)));
    return bits;
}();

// Which faces the tiles of a hand show, every kind side by side in one word: a bit per face
// held, and a bit per face held more than once.
struct HandFaces {
    uint64_t faces = 0;
    uint64_t pairs = 0;
    explicit HandFaces(const std::vector<int>& list) {
#pragma GCC unroll 4
        for (int id : list) {
            const uint64_t bit = kFaceBit[size_t(id)];
            pairs |= faces & bit;
            faces |= bit;
        }
    }
};

// Ranges of face bits: the three suits, the winds, the dragons, the flowers.
constexpr uint64_t faceBits(unsigned first, unsigned count) {
    return ((uint64_t{1} << count) - 1) << first;
}
constexpr uint64_t kSuitedBits =
    faceBits(0, 9) | faceBits(kSuitStride, 9) | faceBits(2 * kSuitStride, 9);
constexpr uint64_t kWindBits = faceBits(kFirstWindBit, 4);
constexpr uint64_t kDragonBits = faceBits(kFirstDragonBit, 3);
constexpr uint64_t kFlowerBits = faceBits(kFirstFlowerBit, 8);

// A wind (1..4) as its face bits: the wind's, and the flower's whose face + 1 reads as that wind.
uint64_t windBits(int wind) {
    if (wind < 1 || wind > 8) return 0;
    const uint64_t flower = uint64_t{1} << (kFirstFlowerBit - 1 + unsigned(wind));
    return wind <= 4 ? flower | uint64_t{1} << (kFirstWindBit - 1 + unsigned(wind)) : flower;
}

// The bit of the suited face with face index `faceindex` (1..27).
uint64_t suitedFaceBit(int faceindex) { return kFaceBit[size_t(4 * (faceindex - 1))]; }

// The faces whose tiles fit the rest of the hand worst, by the keep score. A suited tile scores
// its best partner: another tile of its face 50, of its suit 50 less their distance, and 1 when
// its suit holds nothing else; the face just chowed 1000. An honour held twice scores 50; a lone
// one by its wind: neither the seat's nor the table's 0, one of them 2 and both 3, a dragon 2.
// At the front of the list (hands are sorted, so an honour heads one only when it holds no
// suited tile) a lone honour that is no plain wind scores far higher: 44, and 46 for both winds.
// All tiles of a face score the same, so the scores are read for all faces at once, lowest
// first.
uint64_t lowestScoring(const HandFaces& hand, uint64_t front, const DiscardContext& context) {
    const bool chow = context.cardjustupped >= 1 && context.cardjustupped <= 27;
    const uint64_t chowed = chow ? hand.faces & suitedFaceBit(context.cardjustupped) : uint64_t{0};
    const uint64_t lone = hand.faces & ~hand.pairs & ~chowed;

    const uint64_t seat = windBits(context.poswind), table = windBits(context.wind);
    const uint64_t windLike = lone & (kWindBits | kFlowerBits);
    const uint64_t plain = windLike & ~seat & ~table;
    const uint64_t twoOr44 = (lone & kDragonBits) | (windLike & (seat ^ table));
    const uint64_t threeOr46 = windLike & seat & table;

    // near[d]: the suited faces with another face of their suit held at most d faces away (and
    // bits in the gaps between the suits, which no suited face's bit meets).
    const uint64_t suited = hand.faces & kSuitedBits;
    std::array<uint64_t, 9> near{};
    // Unrolled, the nine words stay in registers.
#pragma GCC unroll 8
    for (unsigned d = 1; d < 9; ++d) near[d] = near[d - 1] | suited << d | suited >> d;
    const uint64_t suitedLone = lone & kSuitedBits;

    if (plain) return plain;                                         // 0
    if (const uint64_t alone = suitedLone & ~near[8]) return alone;  // 1
    if (const uint64_t two = twoOr44 & ~front) return two;           // 2
    if (const uint64_t three = threeOr46 & ~front) return three;     // 3
#pragma GCC unroll 8
    for (unsigned d = 8; d >= 1; --d) {
        // 50 - d: 42 at eight faces apart to 49 next to each other.
        uint64_t at = suitedLone & near[d] & ~near[d - 1];
        if (d == 6) at |= twoOr44 & front;
        if (d == 4) at |= threeOr46 & front;
        if (at) return at;
    }
    if (const uint64_t paired = hand.pairs & ~chowed) return paired;  // 50
    return chowed;                                                    // 1000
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
    const int* const tiles = inputlist.data();
    const auto bitOf = [tiles](size_t i) { return kFaceBit[size_t(tiles[i])]; };
    const HandFaces hand(inputlist);
    if (context.log && context.cardjustupped >= 1 && context.cardjustupped <= 27) {
        const uint64_t chowed = suitedFaceBit(context.cardjustupped);
        for (size_t i = 0; i < n; ++i)
            if (bitOf(i) == chowed) context.log("has same uiid card" + std::to_string(tiles[i]));
    }
    const uint64_t lowest = lowestScoring(hand, bitOf(0), context);
    // The last tile takes a tie it is part of; among the others the lowest position wins.
    if (lowest & bitOf(n - 1)) return static_cast<int>(n - 1);
    size_t at = 0;
    while (!(lowest & bitOf(at))) ++at;
    return static_cast<int>(at);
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
                    int cardjustupped, const RandomRange& randomRange, LogSink log) {
    if (seat.handlist.empty()) return -1;
    if (seat.aistate == 10) {
        seat.aistate = 1;
        const int size = static_cast<int>(seat.handlist.size());
        // The tile just drawn stands last and is never the random throw.
        return size > 1 ? randomRange(0, size - 1) : 0;
    }
    if (seat.aistate != 1) return -1;
    const DiscardContext context{seat.poswind, wind.number(), cardjustupped, std::move(log)};
    if (rules.claimsEverything()) return AI1(seat.handlist, context);
    return AI2(seat.handlist, seat.todotype, p11type, p12type, context);
}

}  // namespace hk
