#pragma once

// Scores a written winning hand in a described situation the way the table scores a win: the
// table's decomposition, item checks, count and settlement, fed with the seat records and
// table fields the table would hold at that moment.

#include <array>
#include <vector>

#include "notation/hand_notation.hpp"
#include "table/rules/fan_count.hpp"
#include "table/rules/fan_settle.hpp"
#include "table/rules/player.hpp"
#include "table_modes.hpp"

namespace hk::tool {

// How the hand was won. The winner sits at seat 1; seat winds follow the dealer (wind 1) in
// turn order 4, 3, 2.
struct Situation {
    bool selfdraw = false;
    int seatwind = 2;         // the winner's; 1 is the dealer's
    int discarderwind = 0;    // the seat that discarded or made the robbed kong; 0: the default
    int wind = 1;             // the prevailing wind
    bool lasttile = false;    // the wall is empty
    int kongreplacement = 0;  // the winning tile replaced a kong (1) or a second kong in a row (2)
    bool robkong = false;
    bool firstdraw = false;
    bool ready = false;  // the winner had declared a ready hand
    int seen = 0;        // copies of the winning face lying in another seat's discards
};

struct ScoredHand {
    int splisten = 0;        // the kind of ready hand, as the table keeps it
    std::vector<int> waits;  // faces the hand waited on before the winning tile
    WinArray groups{};       // open melds, then the concealed groups of an ordinary hand
    int groupcount = 0;
    FanCount count;
    std::vector<ScoredItem> items;  // in the result panel's order
    Settlement settlement;
    std::array<int, 5> seatwinds{};  // by seat 1..4
    int discarder = 0;               // seat; 0 on a self-draw
};

// The discarder's wind when none is given: a seat that neither wins nor deals.
int defaultDiscarderWind(int seatwind);

// Throws UsageError (naming the command `command`) for a hand that cannot have won: no winning
// tile marked, a tile that does not complete it, or more copies of the winning face in view than
// there are. The hand holds 14 tiles less 3 per meld.
ScoredHand scoreHand(const char* command, const WrittenHand& hand, const Situation& situation,
                     const TableRules& rules);

}  // namespace hk::tool
