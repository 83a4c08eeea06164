// The sim's driver: where a run has to stop.

#include "../../tools/table_sim.hpp"

#include <gtest/gtest.h>

namespace hk::tool {
namespace {

// Money is zeroed directly on the run's progress, so the stop shows only when the next playHand()
// refuses to deal.
TEST(TableSim, ABrokeHumanEndsTheRunBeforeTheNextHand) {
    TableSim sim(4, 9);
    ASSERT_TRUE(sim.playHand());
    sim.progress().money = 0;
    EXPECT_FALSE(sim.playHand());
    EXPECT_EQ(sim.stopped(), SimStop::bankrupt);
    EXPECT_FALSE(sim.playHand()) << "a stopped run stays stopped";
}

// ASSERT ends the loop at the first refused hand and prints its number, so enery is read only
// after twelve hands.
TEST(TableSim, EnergyIsRefilledSoThatALongRunGoesOn) {
    TableSim sim(1, 2);
    for (int hand = 1; hand <= 12; ++hand) ASSERT_TRUE(sim.playHand()) << hand;
    EXPECT_EQ(sim.stopped(), SimStop::none);
    EXPECT_EQ(sim.progress().enery, 7);
}

}  // namespace
}  // namespace hk::tool
