#pragma once

#include <cstdint>
#include <vector>

#include "table/rules/shanten.hpp"

namespace hk {

// Discard hints: for a hand of one tile more than ready, what each discard leaves.

// The copies of each face a seat cannot see: four less those in view (discards, melds) and in its
// own hand; never below 0.
HandCounts unseenCounts(const HandCounts& hand, const HandCounts& inView);

// The tiles that bring a hand a step nearer to ready (when ready: the winning tiles).
struct UsefulTiles {
    int shanten = 0;     // the hand's tiles from ready
    int count = 0;       // unseen copies of the useful faces
    uint64_t faces = 0;  // bit i set for face index i (1..34)
};

// For a hand of 13 tiles less 3 per meld. `unseen` as from unseenCounts.
UsefulTiles usefulTiles(const HandCounts& hand, const ShantenRules& rules,
                        const HandCounts& unseen);

struct DiscardHint {
    int face = 0;  // face index 1..34 of the tile to discard
    UsefulTiles after;
};

// One hint per face held, best first: fewest tiles from ready, then most useful tiles, then the
// lower face. A useful face counts only its unseen copies; a face with none left is not useful.
std::vector<DiscardHint> discardHints(const HandCounts& hand, const ShantenRules& rules,
                                      const HandCounts& unseen);

}  // namespace hk
