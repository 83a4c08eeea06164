#pragma once

// The computer seats' choice of policy at the table's decision points, and the strong policy's
// side of each: what a seat may know is read from the table into a SeatView, and the decision
// comes back as the table's own steps expect it.

#include <array>
#include <optional>
#include <utility>

#include "table/rules/ai.hpp"
#include "table/rules/seat_policy.hpp"
#include "table/rules/seat_view.hpp"
#include "table/rules/strong_policy.hpp"
#include "table/table_codes.hpp"

namespace hk {

class AllCsrd;

// What seat p may know of the table now.
SeatView seatView(const AllCsrd& table, Seat p);

bool playsStrong(const AllCsrd& table, Seat p);

// The rule set that picks seat p's computer behaviour (discard policy and claim rules).
RuleSet policyRuleSet(const AllCsrd& table, Seat p);

// The discard of computer seat p, strong or not: the hand position, or -1 for none. A strong
// seat that the discard leaves ready waits on its tiles undeclared; any other loses its waits.
// The log sink is taken by value and moved on, not copied.
int computerTurn(AllCsrd& table, Seat p, const RandomRange& randomRange, LogSink log);

// Whether computer seat p claims the discard in play as `kind`.
bool claimConsidered(const AllCsrd& table, Seat p, ClaimKind kind);

// The chow seat p takes of the discard in play, from checkup's `options`.
std::optional<std::pair<int, int>> chosenChow(const AllCsrd& table, Seat p,
                                              const std::array<int, 7>& options);

// After its draw: a strong seat p makes the kong it chooses (true), else nothing happens.
bool strongSeatKongs(AllCsrd& table, Seat p);

// A strong seat p with ready options in the table's `forlisten`: declares if it chooses to
// (true), else leaves the table as it was.
bool strongSeatDeclares(AllCsrd& table, Seat p);

// Whether strong seat p takes the win on the tile in play (selfdraw 1) or on a discard of
// `discarder`.
bool strongSeatTakesWin(const AllCsrd& table, Seat p, int selfdraw, Seat discarder);

}  // namespace hk
