#pragma once

// Tiles from ready by exhaustive search, the reference that the fast count is checked against.
// A hand is t from ready when the complete hand that keeps most of its tiles keeps all but t + 1.
// The search tries every complete hand: every choice of sets and a pair, where a set or pair
// that shares no face with the hand keeps nothing wherever it lies and so stands for all such.

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "table/rules/shanten.hpp"

namespace hk::shantenreference {

using Block = std::array<int, 3>;  // the slots of a set's tiles

inline bool isOrphan(int slot) { return slot >= 27 || slot % 9 == 0 || slot % 9 == 8; }

// Every pong and chow that holds a face of the hand.
inline std::vector<Block> touchingSets(const HandCounts& hand) {
    std::vector<Block> sets;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        if (hand[slot] > 0) sets.push_back({slot, slot, slot});
    }
    for (int suit = 0; suit < 3; ++suit) {
        for (int start = 0; start <= 6; ++start) {
            const int s = suit * 9 + start;
            if (hand[s] + hand[s + 1] + hand[s + 2] > 0) sets.push_back({s, s + 1, s + 2});
        }
    }
    return sets;
}

struct Search {
    const HandCounts& hand;
    std::vector<Block> sets;
    HandCounts target{};
    int kept = 0;
    int best = 0;

    // Adds or takes back one tile of the target; false when it would be a fifth copy.
    bool put(int slot) {
        if (target[slot] == 4) return false;
        if (target[slot] < hand[slot]) ++kept;
        ++target[slot];
        return true;
    }
    void unput(int slot) {
        --target[slot];
        if (target[slot] < hand[slot]) --kept;
    }

    void pair() {
        best = std::max(best, kept);  // a pair that keeps nothing
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (hand[slot] == 0 || target[slot] > 2) continue;
            put(slot);
            put(slot);
            best = std::max(best, kept);
            unput(slot);
            unput(slot);
        }
    }

    void choose(size_t from, int left) {
        if (kept + 3 * left + 2 <= best) return;
        pair();  // the sets still to choose keep nothing
        if (left == 0) return;
        for (size_t i = from; i < sets.size(); ++i) {
            int placed = 0;
            while (placed < 3 && put(sets[i][placed])) ++placed;
            if (placed == 3) choose(i, left - 1);
            while (placed > 0) unput(sets[i][--placed]);
        }
    }
};

inline int ordinaryKept(const HandCounts& hand, int setsToMake) {
    Search search{hand, touchingSets(hand)};
    search.choose(0, setsToMake);
    return search.best;
}

inline int orphansKept(const HandCounts& hand) {
    int best = 0;
    for (int extra = 0; extra < kFaceSlots; ++extra) {
        if (!isOrphan(extra)) continue;
        int kept = 0;
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            const int want = (isOrphan(slot) ? 1 : 0) + (slot == extra ? 1 : 0);
            kept += std::min<int>(want, hand[slot]);
        }
        best = std::max(best, kept);
    }
    return best;
}

// Seven pairs, a face giving at most two of them.
inline int sevenPairsKept(const HandCounts& hand) {
    std::vector<int> held;
    for (int slot = 0; slot < kFaceSlots; ++slot)
        if (hand[slot] > 0) held.push_back(slot);
    int best = 0;
    auto walk = [&](auto& self, size_t i, int pairs, int kept) -> void {
        if (pairs <= 7) best = std::max(best, kept);  // the pairs not chosen keep nothing
        if (i == held.size() || pairs >= 7) return;
        for (int k = 0; k <= 2 && pairs + k <= 7; ++k)
            self(self, i + 1, pairs + k, kept + std::min<int>(2 * k, hand[held[i]]));
    };
    walk(walk, 0, 0, 0);
    return best;
}

inline int shanten(const HandCounts& hand, const ShantenRules& rules) {
    const int sets = 4 - rules.melds;
    int kept = ordinaryKept(hand, sets);
    if (rules.melds == 0) {
        kept = std::max(kept, orphansKept(hand));
        if (rules.sevenPairs) kept = std::max(kept, sevenPairsKept(hand));
    }
    return 3 * sets + 1 - kept;
}

// ---- Hands to try ----

// `size` tiles drawn at random from the 136.
inline HandCounts randomHand(std::mt19937& random, int size) {
    std::vector<int> wall(136);
    for (int i = 0; i < 136; ++i) wall[i] = i / 4;
    std::shuffle(wall.begin(), wall.end(), random);
    HandCounts hand{};
    for (int i = 0; i < size; ++i) ++hand[wall[i]];
    return hand;
}

inline int pick(std::mt19937& random, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}

// Changes `swaps` tiles of the hand into random other faces, never a fifth copy.
inline void swapTiles(std::mt19937& random, HandCounts& hand, int swaps) {
    for (int k = 0; k < swaps; ++k) {
        int from;
        do from = pick(random, kFaceSlots);
        while (hand[from] == 0);
        int to;
        do to = pick(random, kFaceSlots);
        while (hand[to] >= 4 || to == from);
        --hand[from];
        ++hand[to];
    }
}

inline bool addCopies(HandCounts& hand, int slot, int copies) {
    if (hand[slot] + copies > 4) return false;
    hand[slot] += copies;
    return true;
}

// A complete ordinary hand of `sets` sets and a pair.
inline HandCounts completeHand(std::mt19937& random, int sets) {
    while (true) {
        HandCounts hand{};
        bool fits = true;
        for (int s = 0; s < sets && fits; ++s) {
            if (pick(random, 3) > 0) {
                const int start = pick(random, 3) * 9 + pick(random, 7);
                for (int k = 0; k < 3; ++k) fits = fits && addCopies(hand, start + k, 1);
            } else {
                fits = addCopies(hand, pick(random, kFaceSlots), 3);
            }
        }
        if (fits && addCopies(hand, pick(random, kFaceSlots), 2)) return hand;
    }
}

inline HandCounts sevenPairsHand(std::mt19937& random) {
    HandCounts hand{};
    for (int pairs = 0; pairs < 7;) pairs += addCopies(hand, pick(random, kFaceSlots), 2) ? 1 : 0;
    return hand;
}

inline HandCounts orphansHand(std::mt19937& random) {
    HandCounts hand{};
    for (int slot = 0; slot < kFaceSlots; ++slot) hand[slot] = isOrphan(slot) ? 1 : 0;
    int extra;
    do extra = pick(random, kFaceSlots);
    while (!isOrphan(extra));
    ++hand[extra];
    return hand;
}

inline void dropTile(std::mt19937& random, HandCounts& hand) {
    int slot;
    do slot = pick(random, kFaceSlots);
    while (hand[slot] == 0);
    --hand[slot];
}

}  // namespace hk::shantenreference
