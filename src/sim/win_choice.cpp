#include "sim/win_choice.hpp"

#include "table/rules/fan_best.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk::sim {

int offeredwinfan(const AllCsrd& table) {
    constexpr int kHuman = kHumanSeat.number();
    // As the Eat button settles it: his own draw when it is his turn, else the active seat's tile.
    const int selfdraw = table.turn.activeplayer == kHuman ? 1 : 0;
    FanContext context = table.fanContext(selfdraw == 1 ? 0 : table.turn.activeplayer);
    context.activeplayer = kHuman;  // the winner, as at the count
    return countwinnow(table.seat(kHuman), table.turn.activecard, selfdraw, context).fan;
}

bool winreachesminimum(const AllCsrd& table) {
    return table.scoring.fanrequired <= 0 || offeredwinfan(table) >= table.scoring.fanrequired;
}

}  // namespace hk::sim
