#pragma once

#include <string>
#include <string_view>

#include "town/town_grid.hpp"

namespace hk {

// What the town tells a player finding the way: the place at each stopping point, and what a
// forward step leads to from there in the walker's facing. The venue doors stand where the town
// scene puts them; the town's scene test holds the names here to the doors there.

// The place at a stopping point 1..8 ("麻雀館", "好食餐廳", the corner of a street ...).
std::string_view stopName(int point);
// The venue behind the door dead end of a stopping point and facing, or "" when none.
std::string_view doorName(int point, int facing);

// The line under the place's name: what the forward button does from here, and at the
// fortune box's stop how to reach the box (`atfortunespot`: the walker stands at the spot).
std::string wayAheadText(const TownGrid& grid, int row, int column, int facing, bool atfortunespot);

}  // namespace hk
