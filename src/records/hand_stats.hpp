#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/hand_record.hpp"

namespace hk::records {

// The person's (seat 1's) figures over a set of hand records.
struct HandTally {
    int hands = 0;
    std::array<int, 9> handsPerMode{};  // table modes 1..9
    int wins = 0;                       // won by seat 1, false wins not counted
    int selfDraws = 0;                  // of those, self-drawn
    int dealIns = 0;                    // hands won on a discard of seat 1
    int drawn = 0;                      // exhaustive draws
    int falseWins = 0;                  // false wins declared by seat 1
    int64_t fanOfWins = 0;              // the fan of seat 1's wins added up
    int biggestFan = -1;                // seat 1's biggest win, -1 before any...
    int64_t biggestId = 0;              // ...and its record
    int64_t won = 0, lost = 0;          // money gained, and given up (a positive amount)

    void add(const HandRecord& record);
    double winRate() const { return hands ? double(wins) / hands : 0; }          // of hands
    double selfDrawRate() const { return wins ? double(selfDraws) / wins : 0; }  // of wins
    double dealInRate() const { return hands ? double(dealIns) / hands : 0; }    // of hands
    double meanFan() const { return wins ? double(fanOfWins) / wins : 0; }
};

struct HandStatistics {
    HandTally overall;
    std::map<std::string, HandTally> byDay;  // by "YYYY-MM-DD", in date order
};

HandStatistics tally(const std::vector<HandRecord>& records);

}  // namespace hk::records
