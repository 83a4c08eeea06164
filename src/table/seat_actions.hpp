#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "table/rules/vocabulary.hpp"

namespace hk {

class player;

// What a seat did, as the table shows it: told apart by how the seat's tiles moved since the
// last look, so that nothing in the table has to report it.
enum class SeatAction { draw, flower, kong, pong, chow, ready, discard };

struct SeenAction {
    int seat = 0;
    SeatAction action = SeatAction::draw;
    int tile = -1;  // the discard, the flower, the claimed or kong tile; -1 for a draw
};

// The counts by which a seat's moves are told apart.
struct SeatSnapshot {
    size_t hand = 0, discards = 0, melds = 0, meldTiles = 0, flowers = 0;
    int listenind = 0;
};
SeatSnapshot snapshot(const player& s);

// What seat `seatno` did between two snapshots, in the order it is done: a draw, a flower set
// aside, a kong, a pong or chow, a declaration, a discard. `now` is the seat as it is now.
std::vector<SeenAction> actionsBetween(Seat seat, const SeatSnapshot& before,
                                       const SeatSnapshot& after, const player& now);

// The tile's Cantonese name ("五萬", "紅中", "梅"); empty for anything else.
std::string cantoneseName(Tile tile);
// The seat as the human calls it: 你, 下家, 對家, 上家.
std::string seatName(Seat seat);
// The call-out at the seat ("碰!", "打 五萬") and the line of the action log ("下家 碰 五萬").
std::string callout(const SeenAction& a);
std::string logLine(const SeenAction& a);

}  // namespace hk
