#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "table/rules/face_counts.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

// Of each tile id 0..135: its slot 9 * kind + face number, where the hand counts below keep it;
// the bit of that slot; and one tile more in the byte of its kind, so that the sizes of the five
// kinds are counted as the bytes of one word.
inline constexpr std::array<uint8_t, kFirstFlower> kFaceSlots = [] {
    std::array<uint8_t, kFirstFlower> slots{};
    for (int id = 0; id < kFirstFlower; ++id)
        slots[static_cast<size_t>(id)] = static_cast<uint8_t>(9 * tileKind(id) + tileFace(id));
    return slots;
}();
inline constexpr std::array<uint64_t, kFirstFlower> kFaceBits = [] {
    std::array<uint64_t, kFirstFlower> bits{};
    for (size_t id = 0; id < bits.size(); ++id) bits[id] = uint64_t{1} << kFaceSlots[id];
    return bits;
}();
inline constexpr std::array<uint64_t, kFirstFlower> kSizeUnits = [] {
    std::array<uint64_t, kFirstFlower> units{};
    for (int id = 0; id < kFirstFlower; ++id)
        units[static_cast<size_t>(id)] = uint64_t{1} << (8 * tileKind(id));
    return units;
}();

// The tiles of a hand by kind (0, 1, 2 the suits, 3 winds, 4 dragons), counted once for every
// check of the ready-hand analysis.
struct KindCounts {
    std::array<FaceCounts, 5> counts{};
    std::array<int, 5> sizes{};
    // Bit 9 * kind + face number: the faces held, and those held an odd number of times.
    uint64_t held = 0, oddheld = 0;
    bool overfull = false;  // a face held more than four times, as no real hand holds it
    bool foreign = false;   // some id was no tile id 0..135 (a flower, or no tile): not counted

    explicit KindCounts(std::span<const int> tiles) {
        // Every hand is counted, most of them only to be turned away: the loop keeps to registers
        // but for one count per tile, with the five sizes as the bytes of one word, and the
        // counts are looked over for one above 4 a word at a time afterwards. (The counts are
        // written as bytes, which may alias any member: the rest is kept in locals.)
        static_assert(sizeof counts == 45);  // the kinds' counts end to end, by slot
        uint8_t* const slots = reinterpret_cast<uint8_t*>(&counts);
        uint64_t packedsizes = 0, faces = 0, oddfaces = 0;
        bool other = false;
#pragma GCC unroll 2
        for (int id : tiles) {
            if (static_cast<unsigned>(id) >= kFirstFlower) {
                other = true;
                continue;
            }
            const auto at = static_cast<size_t>(id);
            ++slots[kFaceSlots[at]];
            packedsizes += kSizeUnits[at];
            faces |= kFaceBits[at];
            oddfaces ^= kFaceBits[at];
        }
#pragma GCC unroll 5
        for (size_t kind = 0; kind < 5; ++kind)
            sizes[kind] = static_cast<int>(packedsizes >> (8 * kind) & 0xFF);
        held = faces;
        oddheld = oddfaces;
        // A count of 5 to 127 reaches bit 7 with 0x7B added, one of 128 or more has it already
        // (only those carry into the next byte). The lists counted hold at most 14 tiles.
        uint64_t above4 = 0;
        for (size_t at : {0, 8, 16, 24, 32, 37}) {
            uint64_t word;
            std::memcpy(&word, slots + at, sizeof word);
            above4 |= (word + 0x7B7B7B7B7B7B7B7Bu) | word;
        }
        overfull = (above4 & 0x8080808080808080u) != 0;
        foreign = other;
    }

    // The face numbers of kind `kind` held, as bits.
    unsigned facesOf(int kind) const { return static_cast<unsigned>(held >> (9 * kind)) & 0x1FFu; }
};

// The slots of the orphan faces: the 1s and 9s of the suits, the four winds and three dragons.
inline constexpr uint64_t kOrphanSlots =
    0x40201u | uint64_t{0x40201} << 8 | uint64_t{0xF} << 27 | uint64_t{0x7} << 36;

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
