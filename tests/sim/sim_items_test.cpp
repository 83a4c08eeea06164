// A hand's scored items come with its record however long the run: the device keeps only its
// recent log lines, and a hand read from a remembered place in them came out without items
// once the log had been trimmed under it (first at hand 3095 of mode 1, seed 1).

#include <gtest/gtest.h>

#include "sim/table_sim.hpp"

namespace hk::sim {
namespace {

TEST(SimItems, EveryWinWithFanNamesItsItemsPastTheLogsTrimming) {
    TableSim sim(1, 1, {});
    int wins = 0;
    for (int hand = 0; hand < 4000; ++hand) {
        std::optional<HandRecord> r = sim.playHand();
        ASSERT_TRUE(r);
        if (!r->win || r->fan == 0) continue;
        ++wins;
        EXPECT_FALSE(r->items.empty()) << "hand " << r->hand;
    }
    EXPECT_GT(wins, 3000);
}

}  // namespace
}  // namespace hk::sim
