#pragma once

// hkmj sim's arena: a policy named for each seat (--seats), the same seeded games played once or
// four times with the policies rotated over the seats (--rotate), and per policy the figures
// that tell policies apart.

#include <array>
#include <cstdint>
#include <string>

#include "sim/table_sim.hpp"

namespace hk::tool {

// The policies in seat order as --seats names them: autopilot (seat 1 only), ai1 (keep-score),
// ai2 (suit-collecting), strong, or table (the table's own computer policy).
struct ArenaSeats {
    std::array<std::string, 4> names;
    std::array<SeatPolicy, 4> policies{};  // for seat 1, `table` is the autopilot
};

// "strong,ai1,ai1,ai1"; throws UsageError for anything else, or for the autopilot away from
// seat 1 (or anywhere when `rotate`).
ArenaSeats readSeats(const std::string& text, bool rotate);

// What the arena counts for one policy over the hands it played.
struct SeatTally {
    int64_t hands = 0, wins = 0, selfDraws = 0, dealIns = 0, falseWins = 0;
    int64_t fanOfWins = 0;
    double money = 0, moneySquared = 0;

    void add(const sim::HandRecord& r, int seat);
};

// Plays `hands` hands of `mode` from `seed` for each rotation (four with `rotate`, slot k of
// the seats sitting at seat (k + rotation) % 4 + 1), seat 1 refilled when broke, printing each
// hand as the sim does and the tallies at the end. Returns the sim's exit status.
int runArena(int mode, int64_t hands, uint64_t seed, sim::SimOptions options,
             const ArenaSeats& seats, bool rotate, bool json);

}  // namespace hk::tool
