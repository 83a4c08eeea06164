#pragma once

#include <vector>

#include "table/rules/seat_view.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// The strong computer policy, an opt-in beside the table's own two. It plays for the fewest
// tiles from ready and the most useful tiles still unseen, keeps hands that can reach the table's
// minimum fan, claims only what brings the hand nearer, adds fan or widens a ready hand's wait
// (a threat does not stop it: a claim is a tempo the others lose), and defends its discards
// against a seat that has declared ready or shows a large hand. Every decision is a function of
// what the seat may know (a SeatView): the same view gives the same decision, and no random number
// is drawn.

// The hand position of the tile to discard; -1 for an empty hand.
int strongDiscard(const SeatView& view);

enum class Claim { none, kong, pong, chow };

struct ClaimChoice {
    Claim kind = Claim::none;
    int first = -1, second = -1;  // a chow's two hand positions, ascending
};

// The claim the seat makes of discard `discard` (a tile id): the best of a kong, a pong and,
// when `mayChow`, the chows, if it brings the hand nearer to ready (or, as near, adds fan or, of
// a ready hand, more winning tiles); else none.
ClaimChoice strongClaim(const SeatView& view, Tile discard, bool mayChow);

// Whether the seat makes the kong of face index `face` after its draw: of four tiles it holds
// (`concealed`) or of a tile added to its pong.
bool strongMakesKong(const SeatView& view, Face face, bool concealed);

// With the ready options `options` of its hand (the table's analysis: tile id, then waits), the
// option the seat declares ready with, or -1 to stay undeclared (a hand may then still wait on
// its tiles without saying so, as a person's may).
int strongDeclares(const SeatView& view, const std::vector<std::vector<int>>& options);

// Whether the seat takes the win on tile id `tile`: self-drawn, or on a discard of `discarder`.
// It never takes a win below the table's minimum, counted as the table counts it.
bool strongTakesWin(const SeatView& view, Tile tile, bool selfDraw, Seat discarder,
                    const std::vector<int>& waits);

}  // namespace hk
