#include "sim/win_choice.hpp"

#include "table/rules/fan_best.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk::sim {

int offeredWinFan(const AllCsrd& table) {
    // As the Eat button settles it: his own draw when it is his turn, else the active seat's tile.
    const int selfdraw = Seat(table.turn.activeplayer) == kHumanSeat ? 1 : 0;
    FanContext context = table.fanContext(selfdraw == 1 ? kNoSeat : Seat(table.turn.activeplayer));
    context.activeplayer = kHumanSeat;  // the winner, as at the count
    return countWinNow(table.seat(kHumanSeat), table.activeTile(), selfdraw, context).fan;
}

bool winReachesMinimum(const AllCsrd& table) {
    return table.scoring.fanrequired <= 0 || offeredWinFan(table) >= table.scoring.fanrequired;
}

}  // namespace hk::sim
