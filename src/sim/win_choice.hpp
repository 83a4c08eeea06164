#pragma once

// Whether the autopilot takes the win the table offers seat 1: only when the count reaches the
// table's minimum, so that it never makes a false win on purpose.

#include "table/allcsrd.hpp"

namespace hk::sim {

// The fan the table's count would give seat 1 for taking the win offered now: on his own draw
// when he is the active seat, else on the tile in play, paid by the active seat.
int offeredWinFan(const AllCsrd& table);

// True when that fan reaches the table's minimum.
bool winReachesMinimum(const AllCsrd& table);

}  // namespace hk::sim
