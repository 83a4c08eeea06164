#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/vec3.hpp"
#include "table/rules/tiles.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// One row of a seat's group table: type, kind, concealed flag, four face numbers.
using WinRow = std::array<int, 7>;
using WinArray = std::array<WinRow, 5>;

// The record of one seat: its tiles, slot layout, ready state and group table. A plain object;
// the table reads and writes its fields directly.
// A computer seat's `todotype` under the suit-collecting policy: the suit it collects (0..2),
// or one of these.
constexpr int kTodoUndecided = 10;
constexpr int kTodoCollectPairs = 20;

class player {
  public:
    // The record of seat p (1..4) with its defaults and layout; other p: no positions.
    explicit player(Seat p);

    int seat = 0;  // 1..4, the number the record was made with

    int poswind = 0;
    int splisten = 0;
    int todotype = 10;  // kTodoUndecided
    int aistate = 1;
    int64_t playermoney = 50000;
    std::vector<int> handlist;
    std::vector<Vec3> handlistp;  // 14 hand slots; slot 13 receives a drawn tile
    std::vector<int> flowerlist;
    std::vector<Vec3> flowerlistp;  // 8
    std::vector<int> throwlist;     // -1: a discard another seat took
    std::vector<Vec3> throwlistp;   // 26 (24 for seat 4)
    std::vector<std::vector<int>> openlist;
    std::vector<Vec3> openlistp;  // 4
    Vec3 handlistangle{}, openupangle{}, opendownangle{};
    int listenind = 0;
    std::vector<int> listenlist;  // waiting faces as face indexes
    WinArray winarray{};
    // Every seat reads the same tile table.
    static constexpr const TileTable& allcardarray = kTileTable;

    // Where discard number k lies; past the last slot the seat's rows carry on outward. In line
    // for the laid-out slots: every discard asks for its own.
    Vec3 throwSlot(size_t k) const {
        return k < throwlistp.size() ? throwlistp[k] : slotPastRows(k);
    }

    // 1 if any tile of the hand is a flower.
    int checkflower() const;
    // 1 if the last tile of the hand is a flower.
    int checkdrawflower() const;
    // Concealed and added kong options of a 14-tile turn (9 ints).
    std::array<int, 9> checkdasteel() const;
    // First hand position of three tiles of acard's face, -1 if none.
    int checksteel(Tile acard) const;
    // First hand position of two tiles of acard's face, -1 if none.
    int checkcol(Tile acard) const;
    // How many tiles of acard's face the hand holds. In line (below): the table asks it of three
    // hands at every discard.
    int copiesOf(Tile acard) const;
    // Chow options for acard (7 ints).
    std::array<int, 7> checkup(Tile acard) const;

  private:
    Vec3 slotPastRows(size_t k) const;
};

inline int player::copiesOf(Tile tile) const {
    const int acard = tile.id();
    const int* const ids = handlist.data();
    const size_t size = handlist.size();
    // A flower is its only copy.
    if (acard >= kFirstFlower) return static_cast<int>(std::count(ids, ids + size, acard));
    // The four copies of a face are ids 4f..4f + 3. Asked of three hands at every discard: four
    // tiles at a time, where a lane that holds the face compares as -1.
    using Lanes = int __attribute__((vector_size(4 * sizeof(int))));
    const int face = acard >> 2;
    if (size < 4) {
        int copies = 0;
        for (size_t i = 0; i < size; ++i) copies += (ids[i] >> 2) == face ? 1 : 0;
        return copies;
    }
    Lanes held{};
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        Lanes four;
        std::memcpy(&four, ids + i, sizeof four);
        held -= (four >> 2) == face;
    }
    if (i < size) {
        // The last four tiles again, without the lanes counted already: no loop for the one to
        // three tiles left.
        Lanes four;
        std::memcpy(&four, ids + size - 4, sizeof four);
        const Lanes lane = {0, 1, 2, 3};
        held -= ((four >> 2) == face) & (lane >= static_cast<int>(i + 4 - size));
    }
    held += __builtin_shufflevector(held, held, 2, 3, 0, 1);
    held += __builtin_shufflevector(held, held, 1, 0, 3, 2);
    return held[0];
}

}  // namespace hk
