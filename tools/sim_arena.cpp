/*
 * Plays seeded games with a named policy in each slot and counts the results by slot, not by seat.
 * readSeats first turns the list into names and policies; runArena then builds a new table for
 * each rotation, places the policies with seated and hands each finished record to all four
 * tallies. Placing and counting both go through seatOf, so a tally follows its policy round the
 * table. The sums become rates, means and intervals only after the last rotation, when they are
 * printed as text or as one JSON object.
 */
#include "sim_arena.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "args.hpp"

namespace hk::tool {

namespace {

using sim::HandRecord;
using sim::SimOptions;
using sim::SimStop;
using sim::TableSim;

struct PolicyName {
    const char* name;
    SeatPolicy policy;
};
// autopilot and table share one policy value, so only the name tells them apart; readSeats checks
// the names for that reason and keeps them for the report.
constexpr PolicyName kPolicyNames[] = {{"autopilot", SeatPolicy::table},
                                       {"table", SeatPolicy::table},
                                       {"ai1", SeatPolicy::keepScore},
                                       {"ai2", SeatPolicy::suitCollecting},
                                       {"strong", SeatPolicy::strong}};

// The seat that slot `slot` (0..3) of --seats sits at in rotation `rotation`.
int seatOf(int slot, int rotation) { return (slot + rotation) % 4 + 1; }

// The options are taken by value, so each rotation starts from the caller's untouched set. In
// rotation 1 slot 0 sits at seat 2 and slot 3 comes round to seat 1.
SimOptions seated(SimOptions options, const ArenaSeats& seats, int rotation) {
    for (int slot = 0; slot < 4; ++slot) {
        const int seat = seatOf(slot, rotation);
        const SeatPolicy policy = seats.policies[static_cast<size_t>(slot)];
        // Seat 1 has a field of its own; the others are indexed by seat number, so entries 2 to 4
        // are written.
        if (seat == 1)
            options.seatOne = policy;
        else
            options.computers[static_cast<size_t>(seat)] = policy;
    }
    options.refill = true;  // every rotation plays all its hands
    return options;
}

// A whole of zero gives "0.0" instead of a division by zero; 3 of 8 gives "37.5".
std::string percent(int64_t part, int64_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", whole ? 100.0 * static_cast<double>(part) / whole : 0);
    return text;
}

std::string decimal(double v, int places) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

// The mean money per hand and the half-width of its 95% confidence interval.
std::pair<double, double> moneyPerHand(const SeatTally& t) {
    if (t.hands == 0) return {0, 0};
    const double n = static_cast<double>(t.hands);
    const double mean = t.money / n;
    // The mean of the squares less the square of the mean. Rounding can push it just below zero,
    // where the square root would be NaN, hence the clamp. Hands of +100 and -100 give mean 0,
    // variance 10000 and a half-width of 1.96 * sqrt(10000 / 2), about 138.6.
    const double variance = std::max(0.0, t.moneySquared / n - mean * mean);
    return {mean, 1.96 * std::sqrt(variance / n)};
}

std::string tallyText(const std::string& name, int slot, const SeatTally& t) {
    const auto [mean, half] = moneyPerHand(t);
    std::ostringstream o;
    o << "P" << slot + 1 << " " << name << ": " << t.hands << " hands, win "
      << percent(t.wins, t.hands) << "%, self-draw " << percent(t.selfDraws, t.hands)
      << "%, deal-in " << percent(t.dealIns, t.hands) << "%, " << t.falseWins
      << " false wins, mean fan " << decimal(t.wins ? double(t.fanOfWins) / t.wins : 0, 2)
      << ", money per hand " << (mean >= 0 ? "+" : "") << decimal(mean, 1) << " ± "
      << decimal(half, 1);
    return o.str();
}

std::string tallyJson(const std::string& name, int slot, const SeatTally& t) {
    const auto [mean, half] = moneyPerHand(t);
    // With no hands the counts are zero too, so dividing by 1 gives rates of 0. The rates here are
    // fractions: one win in four hands is 0.2500, where tallyText prints 25.0%.
    const double n = t.hands ? static_cast<double>(t.hands) : 1;
    std::ostringstream o;
    // The "seat" key is the place in --seats, counted from 1; under rotation the policy has sat at
    // all four seats.
    o << "{\"seat\":" << slot + 1 << ",\"policy\":\"" << name << "\",\"hands\":" << t.hands
      << ",\"win_rate\":" << decimal(t.wins / n, 4)
      << ",\"self_draw_rate\":" << decimal(t.selfDraws / n, 4)
      << ",\"deal_in_rate\":" << decimal(t.dealIns / n, 4) << ",\"false_wins\":" << t.falseWins
      << ",\"mean_fan\":" << decimal(t.wins ? double(t.fanOfWins) / t.wins : 0, 3)
      << ",\"money_per_hand\":" << decimal(mean, 2) << ",\"money_ci95\":" << decimal(half, 2)
      << "}";
    return o.str();
}

}  // namespace

ArenaSeats readSeats(const std::string& text, bool rotate) {
    ArenaSeats seats;
    std::istringstream in(text);
    std::string name;
    int slot = 0;
    const std::string wrong =
        "sim: --seats names four policies (autopilot, ai1, ai2, strong, "
        "table) separated by commas, not '" +
        text + "'";
    while (std::getline(in, name, ',')) {
        // Stops a fifth name before it could index past the four-element arrays.
        if (slot == 4) throw UsageError(wrong);
        bool known = false;
        for (const PolicyName& p : kPolicyNames) {
            if (name != p.name) continue;
            known = true;
            seats.policies[static_cast<size_t>(slot)] = p.policy;
        }
        if (!known) throw UsageError(wrong);
        if (name == "autopilot" && (slot != 0 || rotate))
            throw UsageError(
                "sim: the autopilot plays seat 1 only and is not rotated; name "
                "ai1, ai2, strong or table instead");
        // Without this, table at seat 1 would quietly play as the autopilot, whose policy value it
        // shares.
        if (slot == 0 && name == "table")
            throw UsageError("sim: seat 1 is no computer seat: name autopilot, ai1, ai2 or strong");
        seats.names[static_cast<size_t>(slot)] = name;
        ++slot;
    }
    // getline yields no empty piece after a final comma, so "ai1,ai1,ai1,ai1," counts four names
    // and needs the separate test. An empty text leaves slot at 0 and fails as well.
    if (slot != 4 || (!text.empty() && text.back() == ',')) throw UsageError(wrong);
    return seats;
}

void SeatTally::add(const HandRecord& r, int seat) {
    ++hands;
    if (r.win && r.winner == seat) {
        if (r.falseWin) {
            ++falseWins;
        } else {
            ++wins;
            selfDraws += r.selfDraw ? 1 : 0;
            fanOfWins += r.fan;
        }
    }
    // Only a valid win on a discard is a deal-in; a false win is not charged to the discarder's
    // rate.
    if (r.win && !r.falseWin && !r.selfDraw && r.discarder == seat) ++dealIns;
    // delta counts from 0 while seats count from 1. The money is added for drawn hands and false
    // wins too, so the mean covers all hands.
    const double delta = static_cast<double>(r.delta[static_cast<size_t>(seat - 1)]);
    money += delta;
    moneySquared += delta * delta;
}

int runArena(int mode, int64_t hands, uint64_t seed, SimOptions options, const ArenaSeats& seats,
             bool rotate, bool json) {
    const auto began = std::chrono::steady_clock::now();
    std::array<SeatTally, 4> tallies;
    int64_t played = 0;
    bool stalled = false;
    for (int rotation = 0; rotation < (rotate ? 4 : 1) && !stalled; ++rotation) {
        TableSim sim(mode, seed, seated(options, seats, rotation));
        for (int64_t h = 0; h < hands; ++h) {
            const std::optional<HandRecord> r = sim.playHand();
            // An empty record means the table has stopped, so the hand is not counted.
            if (!r) break;
            ++played;
            for (int slot = 0; slot < 4; ++slot)
                tallies[static_cast<size_t>(slot)].add(*r, seatOf(slot, rotation));
        }
        stalled = sim.stopped() == SimStop::stalled;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (json) {
        std::cout << "{\"arena\":{\"mode\":" << mode << ",\"seed\":" << seed
                  << ",\"rotated\":" << (rotate ? "true" : "false") << ",\"hands\":" << played
                  << ",\"wall_seconds\":" << decimal(wall, 1) << ",\"seats\":[";
        for (int slot = 0; slot < 4; ++slot)
            std::cout << (slot ? "," : "")
                      << tallyJson(seats.names[static_cast<size_t>(slot)], slot,
                                   tallies[static_cast<size_t>(slot)]);
        std::cout << "]}}\n";
    } else {
        std::cout << played << " hands of mode " << mode << " from seed " << seed
                  << (rotate ? ", the seats rotated four times" : "") << "; " << decimal(wall, 1)
                  << " s\n";
        for (int slot = 0; slot < 4; ++slot)
            std::cout << tallyText(seats.names[static_cast<size_t>(slot)], slot,
                                   tallies[static_cast<size_t>(slot)])
                      << "\n";
    }
    // The figures above cover the hands finished before the stall; only the exit status and this
    // message tell of it.
    if (!stalled) return 0;
    std::cerr << "hkmj sim: a hand stalled: the table waits for something the autopilot cannot "
                 "give\n";
    return 1;
}

}  // namespace hk::tool
