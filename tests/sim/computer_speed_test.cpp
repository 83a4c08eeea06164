// The computer speed setting: it shortens the table's waits and changes nothing else.

#include <gtest/gtest.h>

#include "sim/table_sim.hpp"

namespace hk::sim {
namespace {

// Everything a hand leaves behind, but the game time it took.
struct HandOutcome {
    HandRecord record;
    // Indexed by seat number less one, so the human of seat 1 is at 0.
    std::array<std::vector<int>, 4> discards, hands, flowers;
};

// Plays up to the asked number of hands on a fresh sim, so runs share no state beyond mode and
// seed. It returns fewer outcomes if the sim stops early, and gives the summed game time through
// the reference.
std::vector<HandOutcome> play(int mode, uint64_t seed, ComputerSpeed speed, int hands,
                              double& gameSeconds) {
    TableSim sim(mode, seed, {Autopilot::items, std::array<int, 6>{2, 2, 2, 2, 2, 2}});
    // Set before the first hand, so the whole run is played at one speed.
    sim.runtime().platform().settings.computerSpeed = speed;
    std::vector<HandOutcome> out;
    gameSeconds = 0;
    for (int i = 0; i < hands; ++i) {
        std::optional<HandRecord> r = sim.playHand();
        if (!r) break;
        HandOutcome o{*r, {}, {}, {}};
        for (int seat = 1; seat <= 4; ++seat) {
            const player& p = sim.table().seat(Seat(seat));
            // The lists are copied now because the next hand reuses the same table.
            o.discards[seat - 1] = p.throwlist;
            o.hands[seat - 1] = p.handlist;
            o.flowers[seat - 1] = p.flowerlist;
        }
        gameSeconds += r->gameSeconds;
        out.push_back(o);
    }
    return out;
}

void expectSameHand(const HandOutcome& a, const HandOutcome& b) {
    const HandRecord &x = a.record, &y = b.record;
    // The game time is left out on purpose, as it is what should differ. The fields are listed by
    // hand, so one added to the record is not compared until it is added to both ties.
    EXPECT_EQ(
        std::tie(x.hand, x.mode, x.dealer, x.wind, x.cook, x.win, x.winner, x.discarder, x.selfDraw,
                 x.fan, x.falseWin, x.items, x.delta, x.money, x.wallLeft, x.turns),
        std::tie(y.hand, y.mode, y.dealer, y.wind, y.cook, y.win, y.winner, y.discarder, y.selfDraw,
                 y.fan, y.falseWin, y.items, y.delta, y.money, y.wallLeft, y.turns));
    EXPECT_EQ(a.discards, b.discards);
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_EQ(a.flowers, b.flowers);
}

TEST(ComputerSpeed, TheSameSeedPlaysTheSameHandsAtEverySpeedOnlySooner) {
    const struct {
        int mode;
        uint64_t seed;
    } games[] = {{4, 11}, {1, 3}, {5, 7}, {9, 42}};
    for (const auto& g : games) {
        SCOPED_TRACE("mode " + std::to_string(g.mode) + " seed " + std::to_string(g.seed));
        double normalSeconds = 0, fastSeconds = 0, instantSeconds = 0;
        auto normal = play(g.mode, g.seed, ComputerSpeed::normal, 3, normalSeconds);
        auto fast = play(g.mode, g.seed, ComputerSpeed::fast, 3, fastSeconds);
        auto instant = play(g.mode, g.seed, ComputerSpeed::instant, 3, instantSeconds);
        // The sizes are checked first because the loop below indexes all three runs by the same
        // hand number.
        ASSERT_EQ(normal.size(), 3u);
        ASSERT_EQ(fast.size(), normal.size());
        ASSERT_EQ(instant.size(), normal.size());
        for (size_t h = 0; h < normal.size(); ++h) {
            SCOPED_TRACE("hand " + std::to_string(h + 1));
            expectSameHand(normal[h], fast[h]);
            expectSameHand(normal[h], instant[h]);
        }
        // Each step up must save at least a fifth of the time, so instant has to end below 0.8 x
        // 0.8 = 64% of normal.
        EXPECT_LT(fastSeconds, normalSeconds * 0.8);
        EXPECT_LT(instantSeconds, fastSeconds * 0.8);
    }
}

}  // namespace
}  // namespace hk::sim
