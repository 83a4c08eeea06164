/*
 * Folds hand records into seat 1's figures, adding each record to the overall tally and to that of
 * its day. Records without an outcome are not counted.
 */
#include "records/hand_stats.hpp"

namespace hk::records {

void HandTally::add(const HandRecord& record) {
    const HandEvent* end = record.outcome();
    if (!end) return;
    ++hands;
    if (record.mode >= 1 && record.mode <= 9) ++handsPerMode[static_cast<size_t>(record.mode - 1)];
    if (end->kind == "drawn") {
        ++drawn;
        return;
    }
    const bool mine = end->seat == 1;
    if (mine && end->falseWin) {
        ++falseWins;
    } else if (mine) {
        ++wins;
        selfDraws += end->selfDraw ? 1 : 0;
        fanOfWins += end->fan;
        // A strict comparison, so of equally big wins the first one added keeps its place.
        if (end->fan > biggestFan) {
            biggestFan = end->fan;
            biggestId = record.id;
        }
    } else if (!end->falseWin && !end->selfDraw && end->from == 1) {
        ++dealIns;
    }
    // Index 0 is seat 1: a change of -64 adds 64 to lost.
    const int64_t change = end->change[0];
    (change >= 0 ? won : lost) += change >= 0 ? change : -change;
}

HandStatistics tally(const std::vector<HandRecord>& records) {
    HandStatistics out;
    for (const HandRecord& r : records) {
        out.overall.add(r);
        out.byDay[r.played].add(r);
    }
    return out;
}

}  // namespace hk::records
