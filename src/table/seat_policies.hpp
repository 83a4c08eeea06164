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
SeatView seatview(const AllCsrd& table, int p);

bool playsstrong(const AllCsrd& table, int p);

// The rule set that picks seat p's computer behaviour (discard policy and claim rules).
RuleSet policyhkorgd(const AllCsrd& table, int p);

// The discard of computer seat p, strong or not: the hand position, or -1 for none. A strong
// seat that the discard leaves ready waits on its tiles undeclared; any other loses its waits.
int computerturn(AllCsrd& table, int p, const RandomRange& randomRange, const LogSink& log);

// Whether computer seat p claims the discard in play as `kind`.
bool claimconsidered(const AllCsrd& table, int p, ClaimKind kind);

// The chow seat p takes of the discard in play, from checkup's `options`.
std::optional<std::pair<int, int>> chosenchow(const AllCsrd& table, int p,
                                              const std::array<int, 7>& options);

// After its draw: a strong seat p makes the kong it chooses (true), else nothing happens.
bool strongownkong(AllCsrd& table, int p);

// A strong seat p with ready options in the table's `forlisten`: declares if it chooses to
// (true), else leaves the table as it was.
bool strongdeclares(AllCsrd& table, int p);

// Whether strong seat p takes the win on the tile in play (selfdraw 1) or on a discard of
// `discarder`.
bool strongtakeswin(const AllCsrd& table, int p, int selfdraw, int discarder);

}  // namespace hk
