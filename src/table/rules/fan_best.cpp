#include "table/rules/fan_best.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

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

// Reads `hand` its best way onto `winner`, as `readBestWin` does. With `count`, also counts the
// win as its reading kept counts, each reading once: a hand read one way only is counted with the
// table's log; of several, each is counted with its lines held back, and those of the one kept
// are written to the table's log after.
bool readBest(player& winner, const std::vector<int>& hand, int selfdraw, const FanContext& table,
              std::optional<FanCount>* count) {
    // Every win is read, and most hands read in a few ways only: the list is kept for the next.
    thread_local std::vector<WinReading> readings;
    winReadings(hand, selfdraw, table.rules, readings);
    if (readings.empty()) return false;
    // Every meld took three tiles from the fourteen.
    const int melds = static_cast<int>(14 - hand.size()) / 3;
    if (readings.size() == 1) {
        winner.splisten = readings[0].splisten;
        writeWinRows(winner.winarray, melds, readings[0].groups());
        if (count) *count = countFan(winner, selfdraw, table);
        return true;
    }
    // The trial counts write nothing to the log; only the count of the win itself does.
    std::vector<std::string> lines, bestlines;
    const bool keeplines = count && table.log;
    const FanLog hold =
        keeplines ? FanLog([&lines](const std::string& line) { lines.push_back(line); }) : FanLog();
    // Each reading is tried on the winner's own record, which gets its groups back after, so
    // that the best reading is written on the groups it had.
    const WinArray before = winner.winarray;
    size_t best = 0;
    int bestfan = -1;
    FanCount bestcount;
    // The first of equals is kept, so a reading that counts as an earlier one does cannot win,
    // and none beats the Hong Kong cap.
    const int most = hongKongTable(table.rules) ? kHongKongFanCap : INT_MAX;
    for (size_t i = 0; i < readings.size() && bestfan < most; ++i) {
        const auto alike = [&](const WinReading& earlier) {
            return countsAlike(earlier, readings[i]);
        };
        if (std::any_of(readings.begin(), readings.begin() + static_cast<long>(i), alike)) continue;
        winner.splisten = readings[i].splisten;
        writeWinRows(winner.winarray, melds, readings[i].groups());
        lines.clear();
        const FanCount trial = countFan(winner, selfdraw, table, hold);
        if (trial.fan > bestfan) {
            bestfan = trial.fan;
            best = i;
            if (count) bestcount = trial;
            if (keeplines) bestlines.swap(lines);
        }
    }
    winner.winarray = before;
    winner.splisten = readings[best].splisten;
    writeWinRows(winner.winarray, melds, readings[best].groups());
    if (count) {
        // The items read only the reading and the table, so the trial count of the reading kept
        // is the count of the win.
        for (const std::string& line : bestlines) table.log(line);
        *count = bestcount;
    }
    return true;
}

}  // namespace

bool readBestWin(player& winner, const std::vector<int>& hand, int selfdraw,
                 const FanContext& table) {
    return readBest(winner, hand, selfdraw, table, nullptr);
}

std::optional<FanCount> scoreBestWin(player& winner, const std::vector<int>& hand, int selfdraw,
                                     const FanContext& table) {
    std::optional<FanCount> count;
    readBest(winner, hand, selfdraw, table, &count);
    return count;
}

FanCount countWinNow(const player& seat, Tile winningTile, int selfdraw, const FanContext& table) {
    const int tile = winningTile.id();
    player winner = seat;
    if (std::find(winner.handlist.begin(), winner.handlist.end(), tile) == winner.handlist.end())
        winner.handlist.push_back(tile);
    FanContext quiet = table;
    quiet.log = nullptr;
    // A discard taken for the win no longer lies among the discards when the win is counted. (The
    // items that read the discards add the same to every reading: the best stays the best.)
    const int discarder = table.loseplayer.number();
    std::optional<player> taken;
    if (selfdraw == 0 && discarder >= 1 && discarder <= 4 && table.seats[discarder - 1]) {
        const player& thrower = *table.seats[discarder - 1];
        if (!thrower.throwlist.empty() && thrower.throwlist.back() == tile) {
            taken.emplace(thrower);
            taken->throwlist.back() = -1;
            quiet.seats[discarder - 1] = &*taken;
        }
    }
    if (table.laststep < 40) {
        if (std::optional<FanCount> count = scoreBestWin(winner, winner.handlist, selfdraw, quiet))
            return *count;
    }
    return countFan(winner, selfdraw, quiet);
}

}  // namespace hk
