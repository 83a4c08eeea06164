#include "table/rules/fan_best.hpp"

#include <algorithm>
#include <climits>

#include "table/rules/win_split.hpp"

namespace hk {

namespace {

// Whether reading `later` is bound to count as `earlier` does: the same groups in the same rows,
// told apart only by which chow or pair took the winning discard. The items read the concealed
// flag of pongs and kongs alone, and otherwise only the flags' sum, which both keep.
bool countsAlike(const WinReading& earlier, const WinReading& later) {
    if (earlier.splisten != later.splisten || earlier.rowcount != later.rowcount) return false;
    int earlierflags = 0, laterflags = 0;
    for (size_t r = 0; r < earlier.rowcount; ++r) {
        const WinRow& a = earlier.rows[r];
        const WinRow& b = later.rows[r];
        for (size_t c = 0; c < a.size(); ++c)
            if (c != 2 && a[c] != b[c]) return false;
        if (a[2] != b[2] && a[0] != kGroupChow && a[0] != kGroupPair) return false;
        earlierflags += a[2];
        laterflags += b[2];
    }
    return earlierflags == laterflags;
}

}  // namespace

bool readBestWin(player& winner, const std::vector<int>& hand, int selfdraw,
                 const FanContext& table) {
    const std::vector<WinReading> readings = winReadings(hand, selfdraw, table.rules);
    if (readings.empty()) return false;
    // Every meld took three tiles from the fourteen.
    const int melds = static_cast<int>(14 - hand.size()) / 3;
    size_t best = 0;
    if (readings.size() > 1) {
        // Trial counts write nothing to the log; only the count of the win itself does.
        FanContext quiet = table;
        quiet.log = nullptr;
        // Each reading is tried on the winner's own record, which gets its groups back after, so
        // that the best reading is written on the groups it had.
        const WinArray before = winner.winarray;
        int bestfan = -1;
        // The first of equals is kept, so a reading that counts as an earlier one does cannot
        // win, and none beats the Hong Kong cap.
        const int most = hongKongTable(table.rules) ? kHongKongFanCap : INT_MAX;
        for (size_t i = 0; i < readings.size() && bestfan < most; ++i) {
            const auto alike = [&](const WinReading& earlier) {
                return countsAlike(earlier, readings[i]);
            };
            if (std::any_of(readings.begin(), readings.begin() + static_cast<long>(i), alike))
                continue;
            winner.splisten = readings[i].splisten;
            writeWinRows(winner.winarray, melds, readings[i].groups());
            const int fan = countFan(winner, selfdraw, quiet).fan;
            if (fan > bestfan) {
                bestfan = fan;
                best = i;
            }
        }
        winner.winarray = before;
    }
    winner.splisten = readings[best].splisten;
    writeWinRows(winner.winarray, melds, readings[best].groups());
    return true;
}

FanCount countWinNow(const player& seat, Tile winningTile, int selfdraw, const FanContext& table) {
    const int tile = winningTile.id();
    player winner = seat;
    if (std::find(winner.handlist.begin(), winner.handlist.end(), tile) == winner.handlist.end())
        winner.handlist.push_back(tile);
    if (table.laststep < 40) readBestWin(winner, winner.handlist, selfdraw, table);
    FanContext quiet = table;
    quiet.log = nullptr;
    // A discard taken for the win no longer lies among the discards when the win is counted.
    const int discarder = table.loseplayer.number();
    if (selfdraw == 0 && discarder >= 1 && discarder <= 4 && table.seats[discarder - 1]) {
        player taken = *table.seats[discarder - 1];
        if (!taken.throwlist.empty() && taken.throwlist.back() == tile) {
            taken.throwlist.back() = -1;
            quiet.seats[discarder - 1] = &taken;
            return countFan(winner, selfdraw, quiet);
        }
    }
    return countFan(winner, selfdraw, quiet);
}

}  // namespace hk
