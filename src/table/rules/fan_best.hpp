#pragma once

#include <optional>
#include <vector>

#include "table/rules/fan_count.hpp"
#include "table/rules/player.hpp"

namespace hk {

// Reads the winning hand `hand` (the winner's concealed tiles with the winning tile, which stands
// last) the way that counts most: every reading of `winReadings` is counted as the win would be
// counted, and the one with the most fan is kept, the first of equals. Sets the winner's
// `splisten` to its kind and writes its groups into `winarray` after the open melds (one per three
// tiles the hand lacks of 14). False, with the record unchanged, when the hand has no complete
// reading.
bool readBestWin(player& winner, const std::vector<int>& hand, int selfdraw,
                 const FanContext& table);

// `readBestWin` and then the count of the win as `countFan(winner, selfdraw, table)` gives it, its
// lines written to the table's log as that count writes them, but the reading kept is counted
// only once. No count, with the record unchanged, when the hand has no complete reading.
std::optional<FanCount> scoreBestWin(player& winner, const std::vector<int>& hand, int selfdraw,
                                     const FanContext& table);

// The count that a win of `seat` on `tile` would get now, the hand read its best way (a flower
// win, laststep 40 or more, has no reading to choose). `tile` is added to the hand unless the
// seat already holds it. On a discard (`table.loseplayer` the discarder) the tile counts as taken
// from the discards, as the win takes it.
FanCount countWinNow(const player& seat, Tile tile, int selfdraw, const FanContext& table);

}  // namespace hk
