#pragma once

#include <array>
#include <vector>

#include "table/rules/player.hpp"
#include "table/rules/shanten.hpp"

namespace hk {

// What one seat may know at the table, and nothing else: its own tiles, what lies face up
// (discards, melds, flowers) and who has declared ready. The wall and the other seats' concealed
// tiles are not in it, so a policy that decides from a view cannot read them.
struct SeatView {
    int seat = 0;  // 1..4

    // ---- The seat's own ----
    std::vector<int> hand;         // concealed tiles, as the seat holds them (a fresh tile last)
    std::vector<WinRow> meldRows;  // the group-table rows of its melds, in the order made
    std::vector<int> flowers;
    int poswind = 0;

    // ---- In view, by seat (index seat - 1) ----
    std::array<std::vector<std::vector<int>>, 4> melds;  // open melds and declared kongs
    std::array<std::vector<int>, 4> discards;            // -1: a discard another seat took
    std::array<int, 4> flowerCount{};
    std::array<bool, 4> declared{};  // declared ready (silent readiness is not seen)
    // Of a declared seat: how many discards each seat had made just before its declaring
    // discard. The discards after it lay in view of its win check.
    std::array<std::array<int, 4>, 4> declaredAt{};

    // ---- The table ----
    int wind = 1;  // the prevailing wind
    int boss = 0;  // the dealer's seat
    int hkorgd = 1;
    int fanrequired = 0;
    int wallLeft = 0;
    int laststep = 0;
};

// The copies of each face in view: every seat's melds and discards.
HandCounts facesInView(const SeatView& view);

// The copies of each face the seat cannot see: neither in view nor in its hand.
HandCounts unseenFaces(const SeatView& view);

// The shanten rules the strong policy reads the seat's hand by: its melds, and seven pairs where
// the table plays them and the hand is two tiles nearer to them than to any other form.
ShantenRules shantenRulesOf(const SeatView& view);

}  // namespace hk
