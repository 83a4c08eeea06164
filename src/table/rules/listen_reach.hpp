#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "table/rules/face_counts.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

// The tiles of a hand by kind (0, 1, 2 the suits, 3 winds, 4 dragons), counted once for every
// check of the ready-hand analysis. Tile ids 0..135 only.
struct KindCounts {
    std::array<FaceCounts, 5> counts{};
    std::array<int, 5> sizes{};
    // Bit 9 * kind + face number: the faces held, and those held an odd number of times.
    uint64_t held = 0, oddheld = 0;
    bool overfull = false;  // a face held more than four times, as no real hand holds it

    explicit KindCounts(std::span<const int> tiles) {
        for (int id : tiles) {
            const auto& tile = kTileTable[static_cast<size_t>(id)];
            const int kind = tile[1], face = tile[2];
            if (++counts[kind][face] > 4) overfull = true;
            ++sizes[kind];
            const uint64_t bit = uint64_t{1} << (9 * kind + face);
            held |= bit;
            oddheld ^= bit;
        }
    }

    // The face numbers of kind `kind` held, as bits.
    unsigned facesOf(int kind) const { return static_cast<unsigned>(held >> (9 * kind)) & 0x1FFu; }
};

// Whether `bits` has more than two bits set.
constexpr bool moreThanTwo(uint64_t bits) {
    bits &= bits - 1;
    bits &= bits - 1;
    return bits != 0;
}

// The kinds (bit 0..4) from which the tiles `held` can put back a tile in one exchange that makes
// them four sets and a pair (less one set per meld): some tile they hold of that kind put back and
// some face drawn make them complete. 0 when no exchange does. Every discard that leaves an
// ordinary ready hand is of one of these kinds, so most hands that are not ready are turned away
// here at the cost of a few table look-ups, before any reading of parts, and the discards of the
// other kinds are never tried. Overfull counts give every kind: the full analysis decides.
unsigned exchangeOutKinds(const KindCounts& held);

}  // namespace hk
