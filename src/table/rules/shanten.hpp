#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace hk {

// Tiles from ready (shanten): how far a hand is from waiting on a winning tile.

// A hand as copies per face; slot = face index - 1: 0..8 dots, 9..17 bamboo, 18..26
// characters, 27..30 winds, 31..33 dragons.
constexpr int kFaceSlots = 34;
using HandCounts = std::array<uint8_t, kFaceSlots>;

// The counts of a list of tile ids 0..135; flowers and anything else are left out.
HandCounts countFaces(std::span<const int> tiles);

// The hand forms that count toward ready at a table.
struct ShantenRules {
    int melds = 0;            // sets already claimed or declared as kongs
    bool sevenPairs = false;  // the table plays seven pairs (rule sets 3 to 5)
};

// The fewest tiles a hand of 13 or 14 tiles (less 3 per meld) must exchange to be ready: 0 ready,
// -1 a complete hand of four sets and a pair. The forms are ordinary hands, thirteen orphans and,
// where the rules have them, seven pairs (four of a face are two pairs); the last two only
// without melds. A target hand never holds a fifth copy of a face, so a single waiting for a face
// whose four copies are all in the hand does not count as ready. Copies seen elsewhere on the
// table are not looked at here; the hints weigh them.
int shanten(const HandCounts& hand, const ShantenRules& rules);

// Marks the faces a hand does not hold in `discardShanten`.
constexpr int8_t kNotHeld = 99;

// For a hand of one tile more than a ready hand: the tiles from ready after discarding one tile of
// each face held, kNotHeld for the other faces.
std::array<int8_t, kFaceSlots> discardShanten(const HandCounts& hand, const ShantenRules& rules);

}  // namespace hk
