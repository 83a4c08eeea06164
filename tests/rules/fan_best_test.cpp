// Reading a win the way it counts most: the reading chosen is the one that counting every reading
// chooses (the most fan, the first of equals), for seeded complete hands rich in readings, at
// every rule set, on a discard and self-drawn; reading and counting at once gives the same record,
// count and log lines as reading and then counting.
#include "table/rules/fan_best.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "table/rules/win_split.hpp"

namespace hk {
namespace {

// Four sets and a pair crowded into few faces of one or two suits, so that the hand reads in
// several ways, with honour sets now and then; the winning tile, taken from any set, stands last.
std::vector<int> crowdedhand(std::mt19937& rng) {
    while (true) {
        std::array<int, 35> used{};
        std::vector<int> faces;
        const int suit = static_cast<int>(rng() % 3), start = static_cast<int>(rng() % 3);
        const auto face = [&] {
            if (rng() % 8 == 0) return 28 + static_cast<int>(rng() % 7);
            const int s = rng() % 4 == 0 ? (suit + 1) % 3 : suit;
            return s * 9 + start + static_cast<int>(rng() % 5) + 1;
        };
        for (int set = 0; set < 4; ++set) {
            const int f = face();
            if (f < 28 && (f - 1) % 9 <= 6 && rng() % 3 != 0)
                faces.insert(faces.end(), {f, f + 1, f + 2});
            else
                faces.insert(faces.end(), {f, f, f});
        }
        const int pair = face();
        faces.insert(faces.end(), {pair, pair});
        std::vector<int> hand;
        bool fits = true;
        for (int f : faces) {
            fits = fits && used[static_cast<size_t>(f)] < 4;
            if (fits) hand.push_back((f - 1) * 4 + used[static_cast<size_t>(f)]++);
        }
        if (!fits) continue;
        std::sort(hand.begin(), hand.end());
        std::swap(hand[rng() % hand.size()], hand.back());
        std::sort(hand.begin(), hand.end() - 1);
        return hand;
    }
}

TEST(FanBest, TheReadingChosenIsTheFirstOfThoseThatCountMost) {
    std::mt19937 rng(251225);
    std::array<player, 4> seats{player(Seat(1)), player(Seat(2)), player(Seat(3)), player(Seat(4))};
    seats[0].throwlist = {0, 40, 100, 120};
    seats[3].throwlist = {24, 26, 60, 130};
    int several = 0, logged = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::vector<int> hand = crowdedhand(rng);
        const int selfdraw = round % 2;
        FanContext context;
        context.wind = Wind(1 + round % 4);
        context.boss = Seat(1 + round / 4 % 4);
        context.activeplayer = Seat(2);
        context.loseplayer = selfdraw == 1 ? kNoSeat : Seat(4);
        context.activecard = Tile(hand.back());
        for (size_t s = 0; s < 4; ++s) context.seats[s] = &seats[s];
        for (int rules = 1; rules <= 5; ++rules) {
            context.rules = RuleSet(rules);
            player winner{Seat(2)};
            winner.poswind = 1 + round / 16 % 4;
            winner.handlist = hand;
            winner.listenind = round % 3 == 0 ? 3 : 0;

            // Every reading counted, in order.
            const std::vector<WinReading> readings = winReadings(hand, selfdraw, context.rules);
            ASSERT_FALSE(readings.empty());
            several += readings.size() > 1 ? 1 : 0;
            size_t best = 0;
            int bestfan = -1;
            for (size_t i = 0; i < readings.size(); ++i) {
                player trial = winner;
                trial.splisten = readings[i].splisten;
                writeWinRows(trial.winarray, 0, readings[i].groups());
                const int fan = countFan(trial, selfdraw, context).fan;
                if (fan > bestfan) {
                    bestfan = fan;
                    best = i;
                }
            }
            player expected = winner;
            expected.splisten = readings[best].splisten;
            writeWinRows(expected.winarray, 0, readings[best].groups());

            player scored = winner;
            ASSERT_TRUE(readBestWin(winner, hand, selfdraw, context));
            EXPECT_EQ(winner.splisten, expected.splisten) << "round " << round;
            EXPECT_EQ(winner.winarray, expected.winarray)
                << "round " << round << ", rule set " << rules;
            std::vector<std::string> lines, scoredlines;
            context.log = [&lines](const std::string& line) { lines.push_back(line); };
            const FanCount count = countFan(winner, selfdraw, context);
            EXPECT_EQ(count.fan, bestfan);

            // Reading and counting at once: the same record, the same count and the same lines.
            context.log = [&scoredlines](const std::string& line) { scoredlines.push_back(line); };
            const std::optional<FanCount> once = scoreBestWin(scored, hand, selfdraw, context);
            context.log = nullptr;
            ASSERT_TRUE(once.has_value());
            EXPECT_EQ(scored.splisten, winner.splisten);
            EXPECT_EQ(scored.winarray, winner.winarray);
            EXPECT_EQ(once->items.hk, count.items.hk);
            EXPECT_EQ(once->items.gd, count.items.gd);
            EXPECT_EQ(once->items.ot, count.items.ot);
            EXPECT_EQ(once->total, count.total);
            EXPECT_EQ(once->fan, count.fan);
            EXPECT_EQ(scoredlines, lines) << "round " << round << ", rule set " << rules;
            logged += lines.empty() ? 0 : 1;
        }
    }
    // Hands with a choice to make came up often, and counts that write to the log.
    EXPECT_GT(several, 1500);
    EXPECT_GT(logged, 100);
}

}  // namespace
}  // namespace hk
