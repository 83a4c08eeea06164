#pragma once

#include <array>

#include "table/rules/seat_view.hpp"

namespace hk {

// The fan side of the strong policy: what a win would count, and which hands can reach the
// table's minimum fan.

// The fan the table's own count gives the seat's win on tile id `tile` now: self-drawn (the tile
// already in its hand) or on a discard of seat `discarder`. `waits` are the faces the seat waits
// on (some items read them).
int countedWinFan(const SeatView& view, int tile, bool selfDraw, int discarder,
                  const std::vector<int>& waits);

// The fan a pong of the face at `slot` brings the seat: a dragon 1, its own and the prevailing
// wind 1 each, other faces none.
int honourPongFan(int slot, const SeatView& view);

// The fan a hand of the seat is sure of whatever it becomes: its value pongs (dragons, its own
// and the prevailing wind, melded or held three times), its flowers and being the dealer.
int sureFan(const SeatView& view, const HandCounts& hand);

// Tiles from ready after each discard of a hand of one tile more than ready, counting only the
// hands that can reach the table's minimum fan: any hand once the sure fan (and, without melds,
// the fan of a concealed hand) reaches it; else one suit with honours, all pongs, all chows
// without honours, and away from Hong Kong tables all simples, in three suits or two (each where
// its fan is enough and the melds allow it). Without a minimum, the plain count.
// kNotHeld for faces not held; faces whose hands cannot reach the minimum at all count as far as
// the plain count plus one set.
std::array<int8_t, kFaceSlots> reachableDiscardShanten(const SeatView& view,
                                                       const HandCounts& hand);

// The same for a hand of ready size.
int reachableShanten(const SeatView& view, const HandCounts& hand);

}  // namespace hk
