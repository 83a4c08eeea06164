#pragma once

#include <array>
#include <vector>

#include "records/hand_record.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk::records {

// The table as a record's first `steps` events leave it, every hand open: what the replay
// viewer shows, worked out from the events alone.
struct SeatView {
    std::vector<int> hand;                // concealed tiles, sorted, a drawn tile last
    std::vector<std::vector<int>> melds;  // in the order made
    std::vector<int> flowers;
    std::vector<int> discards;  // those still lying in the row
    bool ready = false;
};

struct TableView {
    std::array<SeatView, 4> seats;  // seats 1..4
    int wall = 144;                 // tiles left to draw
    int dealer = 0;
    int actor = 0;  // the seat of the last event shown, 0 for none
};

TableView viewAt(const HandRecord& record, size_t steps);

// The first step after `from` at which `seat` begins a turn (draws, or claims a discard); `from`
// itself when there is none.
size_t nextTurnOf(const HandRecord& record, size_t from, Seat seat);

}  // namespace hk::records
