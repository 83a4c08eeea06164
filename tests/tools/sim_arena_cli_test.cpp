// hkmj sim's arena: a policy for each seat, the seats rotated, and the figures per policy.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tool_run.hpp"

namespace {

using hk::tooltest::expectRefused;
using hk::tooltest::hkmj;
using hk::tooltest::lines;
using hk::tooltest::ToolRun;

// Runs the command with --json and returns the "arena" object of its one output line. With no
// output at all it parses an empty object instead, so the caller gets null after the failed line
// count.
nlohmann::json arena(const std::string& args) {
    const ToolRun run = hkmj(args + " --json");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto all = lines(run.out);
    EXPECT_EQ(all.size(), 1u) << run.out;
    return nlohmann::json::parse(all.empty() ? "{}" : all[0])["arena"];
}

// The third row ends in a comma and so leaves the fourth name empty. Rotating moves each policy
// through the seats, which is why the autopilot is refused there even when it is listed first.
TEST(SimArena, BadSeatsGiveOneLineAndExitCode2) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--seats strong,ai1,ai1", "--seats names four policies"},
        {"--seats strong,ai1,ai1,ai1,ai1", "--seats names four policies"},
        {"--seats strong,ai1,ai1,", "--seats names four policies"},
        {"--seats strong,ai1,smart,ai1", "--seats names four policies"},
        {"--seats ai1,autopilot,ai1,ai1", "the autopilot plays seat 1 only"},
        {"--rotate --seats autopilot,ai1,ai1,ai1", "the autopilot plays seat 1 only"},
        {"--seats table,ai1,ai1,ai1", "seat 1 is no computer seat"},
        {"--seats strong,ai1,ai1,ai1 --record x.db", "--record does not go with the arena"},
    };
    for (const auto& c : cases)
        expectRefused(std::string("sim --mode 1 --hands 1 ") + c.args, c.says);
}

// The arena's counts are those of the hands played: with the default seats they agree with
// the plain run's hand lines.
TEST(SimArena, TheDefaultSeatsCountWhatThePlainRunPlays) {
    const ToolRun plain = hkmj("sim --mode 4 --hands 40 --seed 3 --json");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    std::array<int, 4> wins{}, dealIns{};
    std::array<int64_t, 4> money{};
    for (const std::string& line : lines(plain.out)) {
        const auto hand = nlohmann::json::parse(line);
        // The summary line has none of the hand fields read below, and looking up a missing key in
        // a const object is undefined.
        if (hand.contains("summary")) continue;
        for (int s = 0; s < 4; ++s) money[s] += hand["delta"][s].get<int64_t>();
        // Money counts for every hand, but false wins and draws add neither a win nor a deal-in,
        // so they leave only after the deltas are added.
        if (hand["result"] != "win" || hand["false_win"].get<bool>()) continue;
        ++wins[hand["winner"].get<int>() - 1];
        // Seats are numbered from 1, the arrays from 0. A self-drawn win has discarder 0, which
        // would give index -1 without this check.
        if (!hand["self_draw"].get<bool>()) ++dealIns[hand["discarder"].get<int>() - 1];
    }
    const auto seats =
        arena("sim --mode 4 --hands 40 --seed 3 --seats autopilot,table,table,table");
    ASSERT_EQ(seats["seats"].size(), 4u);
    for (int s = 0; s < 4; ++s) {
        const auto& seat = seats["seats"][s];
        EXPECT_EQ(seat["hands"], 40);
        // Multiplying a rate by the 40 hands gives the count back. Money has a tolerance of 1 over
        // the run, which allows the figure per hand to be off by 1/40 = 0.025.
        EXPECT_NEAR(seat["win_rate"].get<double>() * 40, wins[s], 1e-6) << s;
        EXPECT_NEAR(seat["deal_in_rate"].get<double>() * 40, dealIns[s], 1e-6) << s;
        EXPECT_NEAR(seat["money_per_hand"].get<double>() * 40, static_cast<double>(money[s]), 1)
            << s;
    }
}

TEST(SimArena, RotatedSeatsPlayEveryHandOnceEachAndSettleBetweenThem) {
    const std::string args =
        "sim --mode 1 --hands 25 --seed 8 --seats strong,ai1,ai2,table --rotate";
    const auto first = arena(args);
    // The 25 hands are played in four seatings, 4 * 25 = 100, and each policy sits in all of them.
    EXPECT_EQ(first["hands"], 100);
    EXPECT_EQ(first["rotated"], true);
    double money = 0, wins = 0;
    for (const auto& seat : first["seats"]) {
        EXPECT_EQ(seat["hands"], 100);
        money += seat["money_per_hand"].get<double>();
        wins += seat["win_rate"].get<double>();
    }
    EXPECT_NEAR(money, 0, 0.05) << "what one seat wins the others pay";
    // A hand has at most one winner, so the four win rates add up to no more than 1; the small
    // margin is for floating-point error.
    EXPECT_LE(wins, 1.0 + 1e-9);
    EXPECT_GT(wins, 0.5) << "most hands of mode 1 are won";
    auto again = arena(args);
    // The elapsed time differs between runs of the same seed and has to go before the two results
    // are compared.
    again.erase("wall_seconds");
    auto firstWithoutTime = first;
    firstWithoutTime.erase("wall_seconds");
    EXPECT_EQ(again, firstWithoutTime) << "the same seed plays the same hands";
}

}  // namespace
