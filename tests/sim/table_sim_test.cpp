// The sim's driver: where a run has to stop.

#include "sim/table_sim.hpp"

#include <gtest/gtest.h>

#include "table/rules/win_split.hpp"

namespace hk::sim {
namespace {

TEST(TableSim, ABrokeHumanEndsTheRunBeforeTheNextHand) {
    TableSim sim(4, 9);
    ASSERT_TRUE(sim.playHand());
    // Exactly zero already counts as broke. The money is changed between hands, and the stop is
    // noticed when the next hand is asked for.
    sim.progress().money = 0;
    EXPECT_FALSE(sim.playHand());
    EXPECT_EQ(sim.stopped(), SimStop::bankrupt);
    EXPECT_FALSE(sim.playHand()) << "a stopped run stays stopped";
}

TEST(TableSim, EnergyIsRefilledSoThatALongRunGoesOn) {
    TableSim sim(1, 2);
    // Playing several hands in a row without a refill option shows that the energy needs no help
    // from the caller; the level after the twelfth hand is pinned below.
    for (int hand = 1; hand <= 12; ++hand) ASSERT_TRUE(sim.playHand()) << hand;
    EXPECT_EQ(sim.stopped(), SimStop::none);
    EXPECT_EQ(sim.progress().enery, 7);
}

TEST(TableSim, ARefilledHumanPlaysOnWithItsStartingMoney) {
    SimOptions options;
    options.refill = true;
    TableSim sim(4, 9, options);
    // Read before the first hand, since that hand may already change the money.
    const int64_t start = sim.progress().money;
    ASSERT_TRUE(sim.playHand());
    sim.progress().money = -5;
    const std::optional<HandRecord> next = sim.playHand();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->refilled);
    // The record holds the money after the hand, so taking off the hand's own change gives what it
    // began with: 1050 after a gain of 50 means a start of 1000. It must be the full starting sum,
    // not -5 with something added.
    EXPECT_EQ(next->money[0] - next->delta[0], start) << "the hand began with the money back";
    EXPECT_EQ(sim.refills(), 1);
    EXPECT_EQ(sim.stopped(), SimStop::none);
}

// Every win of a long run at every mode holds a complete hand (flower wins need none), and the
// default autopilot never wins below the table's minimum.
TEST(TableSim, EveryWinHoldsACompleteHand) {
    // Both autopilot policies run at each mode, 9 x 2 x 1500 hands in all, with refills on so that
    // a broke human does not cut a run short.
    for (int mode = 1; mode <= 9; ++mode) {
        for (bool takeEveryWin : {false, true}) {
            SCOPED_TRACE(mode);
            SCOPED_TRACE(takeEveryWin);
            SimOptions options;
            options.takeEveryWin = takeEveryWin;
            options.refill = true;
            TableSim sim(mode, 77, options);
            int wins = 0;
            for (int hand = 0; hand < 1500; ++hand) {
                const std::optional<HandRecord> r = sim.playHand();
                ASSERT_TRUE(r) << hand;
                // A last step of 40 or more marks a flower win, which may come with tiles that
                // form no complete hand.
                if (!r->win || sim.table().turn.laststep >= 40) continue;
                ++wins;
                const AllCsrd& t = sim.table();
                EXPECT_TRUE(completeHand(t.seat(Seat(r->winner)).handlist, t.rules()))
                    << "hand " << r->hand << ", seat " << r->winner;
                EXPECT_FALSE(r->incompleteWin);
                // Only the human's seat under the default policy is held to the minimum; with
                // every win taken, a win below it is allowed.
                if (!takeEveryWin && r->winner == 1) {
                    EXPECT_FALSE(r->falseWin) << r->hand;
                }
                // Leaves at the first bad hand, as the thousands after it would most likely repeat
                // the same message.
                if (HasFailure()) return;
            }
            // Without this the loop could pass by skipping every hand.
            EXPECT_GT(wins, 1000);
        }
    }
}

// Seat 1's melds of the hand just ended, by kind: chows, pongs, kongs.
std::array<int, 3> meldKinds(const AllCsrd& table) {
    std::array<int, 3> kinds{};
    for (const std::vector<int>& meld : table.seat(kHumanSeat).openlist) {
        // Four ids share a face, so dividing by 4 compares faces: 16 and 17 both give 4, a pong,
        // while 16 and 20 give 4 and 5, a chow. The size is tested before this, since a kong's
        // first two tiles match as well.
        const bool sameFace = meld[1] / 4 == meld[0] / 4;
        ++kinds[meld.size() == 4 ? 2 : sameFace ? 1 : 0];
    }
    return kinds;
}

TEST(TableSim, TheAutopilotClaimsChowsPongsAndKongs) {
    TableSim sim(1, 8);
    std::array<int, 3> made{};
    for (int hand = 0; hand < 60; ++hand) {
        ASSERT_TRUE(sim.playHand());
        // Melds are read after each hand and before the next one is dealt, then summed, because no
        // single hand need show all three kinds.
        const std::array<int, 3> kinds = meldKinds(sim.table());
        for (size_t k = 0; k < 3; ++k) made[k] += kinds[k];
    }
    EXPECT_GT(made[0], 0) << "chows";
    EXPECT_GT(made[1], 0) << "pongs";
    EXPECT_GT(made[2], 0) << "kongs";
}

// The starting stock of the six items, by index from 0. Each is above zero, so a use can be seen
// as a drop.
constexpr std::array<int, 6> kStock{4, 4, 16, 16, 20, 8};

// The count still carried sits in the third field of an item's entry.
int carried(TableSim& sim, size_t item) { return sim.progress().alltools[item][2]; }

TEST(TableSim, TheItemsAutopilotSpendsItsStockAndNeverMore) {
    TableSim sim(2, 5, {Autopilot::items, kStock});
    for (int hand = 0; hand < 150; ++hand) ASSERT_TRUE(sim.playHand()) << hand;
    for (size_t item = 0; item < 6; ++item) {
        SCOPED_TRACE(item + 1);
        // Strictly less means the item was used at least once in the 150 hands, and the next check
        // that it was not used beyond its stock.
        EXPECT_LT(carried(sim, item), kStock[item]) << "every item gets its moment";
        EXPECT_GE(carried(sim, item), 0);
    }
}

TEST(TableSim, TheBasicAutopilotLeavesTheItemsAlone) {
    TableSim sim(2, 5, {Autopilot::basic, kStock});
    for (int hand = 0; hand < 20; ++hand) ASSERT_TRUE(sim.playHand()) << hand;
    for (size_t item = 0; item < 6; ++item) EXPECT_EQ(carried(sim, item), kStock[item]);
}

// Strong computer seats draw no random numbers of their own: a seed replays the same hands.
TEST(TableSim, StrongComputerSeatsReplayTheSameGameForASeed) {
    // Builds a new sim on each call and returns the money changes and turn counts of its hands,
    // which together serve as the fingerprint of a game.
    const auto play = [](int mode) {
        SimOptions options;
        options.computers = {SeatPolicy::table, SeatPolicy::table, SeatPolicy::strong,
                             SeatPolicy::table, SeatPolicy::strong};
        TableSim sim(mode, 21, options);
        std::vector<std::array<int64_t, 4>> deltas;
        std::vector<int> turns;
        for (int hand = 0; hand < 15; ++hand) {
            const auto r = sim.playHand();
            if (!r) break;
            deltas.push_back(r->delta);
            turns.push_back(r->turns);
        }
        return std::make_pair(deltas, turns);
    };
    for (int mode : {1, 7}) {
        const auto first = play(mode);
        // Two runs that both stopped at once would also be equal, so the full length is required
        // before they are compared.
        EXPECT_EQ(first.first.size(), 15u) << mode;
        EXPECT_EQ(play(mode), first) << mode;
    }
}

// The win call is told by the clip's own name, the path's last part, and by nothing else.
TEST(SilentAudio, NotesAWinCallOnlyWhenTheClipItselfIsOne) {
    const struct {
        const char* path;
        int noted;
    } cases[] = {
        {"Sound/Voice/2/38", 38},
        {"Sound/Voice/4/39", 39},
        {"38", 38},
        {"/39", 39},
        {"Sound/Voice/2/138", 0},
        {"Sound/38/7", 0},
        {"Sound/Voice/3", 0},
        {"", 0},
        {"8", 0},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so a call noted for an earlier path cannot pass for this
        // one.
        SilentAudio audio;
        audio.playOneShot(c.path, 1.0f);
        EXPECT_EQ(audio.lastWinCall, c.noted) << c.path;
    }
}

}  // namespace
}  // namespace hk::sim
