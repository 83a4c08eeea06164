#pragma once

#include <functional>
#include <string>
#include <vector>

#include "table/rules/player.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// Writes one diagnostic log line (the table passes Device::log); may be empty.
using LogSink = std::function<void(const std::string&)>;
// Uniform integer in [lo, hi) (the table passes Random::range of its one generator).
using RandomRange = std::function<int(int lo, int hi)>;

// What the discard policies read of the table and of the discarding seat.
struct DiscardContext {
    int poswind = 0;        // Allplayers[seat].poswind
    int wind = 0;           // AllCsrd::wind
    int cardjustupped = 0;  // AllCsrd::cardjustupped
    LogSink log;            // Device::log
};

// Keep-score policy: the position in inputlist of the tile that fits the rest worst.
// Called with Allplayers[seat].handlist; -1 only for an empty list.
int AI1(const std::vector<int>& inputlist, const DiscardContext& context);

// Suit-collecting policy: the position in inputlist of the tile to throw. An undecided seat
// (todotype 10) may settle here on a suit (0..2) or on pairs (20).
//   todotype  <- Allplayers[seat].todotype
//   p11throw  <- AllCsrd::p11type,  p12throw <- AllCsrd::p12type
int AI2(const std::vector<int>& inputlist, int& todotype, int p11throw, int p12throw,
        const DiscardContext& context);

// The discard of a computer seat that has not declared ready: the hand position to throw, or -1
// when the seat throws nothing. A seat with aistate 10 throws a random tile other than its last
// and goes back to aistate 1; with aistate 1 it follows AI1 when hkorgd is 1 or 3, else AI2.
//   seat <- Allplayers[activeplayer], rules <- AllCsrd::hkorgd,
//   p11type, p12type, wind, cardjustupped <- the AllCsrd fields of those names
// The log sink is taken by value and moved on into the policies' context, not copied there.
int computerDiscard(player& seat, RuleSet rules, int p11type, int p12type, Wind wind,
                    int cardjustupped, const RandomRange& randomRange, LogSink log = {});

}  // namespace hk
