// The hkmj sim command as a user runs it: arguments, output shape, determinism, the tiles and
// the settlements.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "table/rules/fan_count.hpp"
#include "table/rules/fan_items.hpp"
#include "tool_run.hpp"

namespace {

using hk::tooltest::expectRefused;
using hk::tooltest::hkmj;
using hk::tooltest::lines;
using hk::tooltest::ToolRun;

// The summary line without its two wall-clock fields, which differ from run to run.
std::string withoutTiming(const std::string& output) {
    // The pattern needs both fields side by side in this order, as kSummaryKeys has them. If
    // another field came between them, the times would stay in the text and equal games would
    // compare as different. The static makes the expression compile once.
    static const std::regex timing(R"("wall_seconds":[0-9.]+,"hands_per_second":[0-9]+)");
    return std::regex_replace(output, timing, "");
}

// Each row tests one complaint, and the text is the part of the message that names it. A flag is
// not taken as another flag's value, so "--mode --hands 1" lacks a value, while "--seed -1" is
// read as a number and fails on its range. The twenty nines do not fit in 64 bits and are still
// reported as out of range, not as something other than a number.
TEST(SimArguments, BadArgumentsGiveOneLineAndExitCode2) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"", "no command"},
        {"deal", "unknown command 'deal'"},
        {"sim --mode 4 --hands 1 --colour 3", "unknown flag --colour"},
        {"sim --mode 4 --hands 1 stray", "unexpected argument 'stray'"},
        {"sim --hands 1", "--mode is required"},
        {"sim --mode 4", "--hands is required"},
        {"sim --mode --hands 1", "--mode needs a value"},
        {"sim --mode 4 --hands", "--hands needs a value"},
        {"sim --mode four --hands 1", "--mode needs a whole number, not 'four'"},
        {"sim --mode 4x --hands 1", "--mode needs a whole number, not '4x'"},
        {"sim --mode 4 --hands 1.5", "--hands needs a whole number"},
        {"sim --mode 0 --hands 1", "--mode 0 is out of range (1 to 9)"},
        {"sim --mode 10 --hands 1", "--mode 10 is out of range (1 to 9)"},
        {"sim --mode 4 --hands 0", "--hands 0 is out of range"},
        {"sim --mode 4 --hands 99999999999999999999", "--hands 99999999999999999999 is out"},
        {"sim --mode 4 --hands 1 --seed -1", "--seed -1 is out of range"},
        {"sim --mode 4 --mode 5 --hands 1", "--mode given twice"},
        {"sim --mode 1 --hands 1 --autopilot smart", "--autopilot is basic or items, not 'smart'"},
        {"sim --mode 1 --hands 1 --stock 1,2,3,4,5,6", "--stock goes with --autopilot items"},
        {"sim --mode 1 --hands 1 --autopilot items --stock 1,2,3", "--stock needs six counts"},
        {"sim --mode 1 --hands 1 --autopilot items --stock 1,2,3,4,5,6,7", "--stock needs six"},
        {"sim --mode 1 --hands 1 --autopilot items --stock 1,2,3,4,5,x", "--stock needs six"},
        {"sim --mode 1 --hands 1 --autopilot items --stock 1,2,-3,4,5,6", "--stock needs six"},
        {"sim --mode 1 --hands 1 --jobs 2", "--jobs spreads the tables of --seeds"},
        {"sim --mode 1 --hands 1 --seeds 5-2", "--seeds takes seeds and ranges"},
        {"sim --mode 1 --hands 1 --seeds 1,,2", "--seeds takes seeds and ranges"},
        {"sim --mode 1 --hands 1 --seeds 1-2000000", "--seeds takes seeds and ranges"},
        {"sim --mode 1 --hands 1 --seeds 1-3 --seed 2", "--seeds plays one table per seed"},
        {"sim --mode 1 --hands 1 --seeds 1-3 --jobs 0", "--jobs 0 is out of range"},
    };
    for (const auto& c : cases) expectRefused(c.args, c.says);
}

// Help that was asked for is a success: it goes to standard output with exit code 0, while the
// missing command in the test above is an error.
TEST(SimArguments, HelpPrintsUsage) {
    for (const char* args : {"--help", "sim --help"}) {
        SCOPED_TRACE(args);
        const ToolRun run = hkmj(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("sim --mode M --hands N"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// The order is part of the check: checkRun compares the whole list, so a field that is added,
// dropped or moved in the output has to change here too.
const std::vector<std::string> kHandKeys = {
    "hand",   "mode",      "dealer",    "wind",  "cook",      "result",
    "winner", "discarder", "self_draw", "fan",   "false_win", "items",
    "delta",  "money",     "wall_left", "tiles", "turns",     "game_seconds"};
// The places a tile can be in when a hand ends. checkRun adds them up and expects the full set.
const std::vector<std::string> kTileKeys = {"wall", "hands", "melds", "discards", "flowers"};
// The two wall-clock fields must stay neighbours, because withoutTiming removes them with one
// pattern.
const std::vector<std::string> kSummaryKeys = {
    "hands",   "wins",    "draws",        "false_wins",       "incomplete_wins",
    "refills", "stopped", "wall_seconds", "hands_per_second", "game_seconds_per_hand"};

// An ordered_json object is walked in the order in which its keys were read. The default json type
// sorts its keys and would hide a change of order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The fan the items of a win add up to, as the count pays it: capped at the Hong Kong tables.
int fanOfItems(const nlohmann::ordered_json& items, int mode) {
    // Modes 1 to 3 count an item by its hkvalue and cap the sum; the higher modes use value and
    // have no cap. Items worth 16 fan in mode 1 are therefore paid as 13.
    const bool hongKong = mode <= 3;
    int total = 0;
    for (const auto& code : items) {
        bool known = false;
        // The generic parameter lets one lambda search all three tables even if their types
        // differ, for instance in length.
        const auto add = [&](const auto& table) {
            for (const hk::FanItem& item : table) {
                // Rows with number 0 are passed over. The search does not stop at a match, and
                // each matching row adds its fan, so the sum is right only while a code stands in
                // one row of the three tables together.
                if (item.number == 0 || item.code != code.get<std::string>()) continue;
                total += hongKong ? item.hkvalue : item.value;
                known = true;
            }
        };
        add(hk::kHkFanItems);
        add(hk::kGdFanItems);
        add(hk::kThirdFanItems);
        // Names a code that no table knows; otherwise it would show only as a fan total that is
        // too low.
        EXPECT_TRUE(known) << code;
    }
    return hongKong ? std::min(total, hk::kHongKongFanCap) : total;
}

// The win fields agree with each other and with the payments.
void checkWin(const nlohmann::ordered_json& j, int mode) {
    const int winner = j["winner"], discarder = j["discarder"];
    // These two stop the function, since winner - 1 is used as an index below. An ASSERT returns
    // only from this helper, and checkRun goes on with its remaining checks.
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 4);
    const bool selfDraw = j["self_draw"], falseWin = j["false_win"];
    if (selfDraw) {
        // 0 stands for no discarder, as the seats are numbered 1 to 4.
        EXPECT_EQ(discarder, 0);
    } else {
        EXPECT_GE(discarder, 1);
        EXPECT_LE(discarder, 4);
        EXPECT_NE(discarder, winner);
    }
    EXPECT_EQ(j["fan"].get<int>(), fanOfItems(j["items"], mode));
    const auto& delta = j["delta"];
    // There are three ways to settle. A false win costs the winner 600, 200 to each other seat,
    // however the tile came, so it is tested first. A self-drawn win is shared equally: with
    // losers at -14 the winner has -3 * -14 = 42. On a discard the discarder pays everything: +28
    // for the winner, -28 for the discarder and 0 for the other two.
    for (int s = 1; s <= 4; ++s) {
        const int64_t d = delta[s - 1];
        if (falseWin)
            EXPECT_EQ(d, s == winner ? -600 : 200);
        else if (s == winner)
            EXPECT_GT(d, 0);
        else if (selfDraw)
            EXPECT_EQ(-3 * d, delta[winner - 1].get<int64_t>()) << "each loser pays a third";
        else
            EXPECT_EQ(d, s == discarder ? -delta[winner - 1].get<int64_t>() : 0);
    }
}

// Every hand line has the agreed keys in order, money moves by the deltas, the four deltas add up
// to zero, the win fields agree, and all 144 tiles are somewhere when the hand ends. A run may
// end early only because the human went broke.
void checkRun(const std::string& output, int mode, int hands) {
    const std::vector<std::string> all = lines(output);
    // One hand and the summary are the least a run prints. Stopping here keeps back() off an empty
    // vector.
    ASSERT_GE(all.size(), 2u) << output;
    const auto summary = nlohmann::ordered_json::parse(all.back());
    ASSERT_EQ(keysOf(summary), std::vector<std::string>{"summary"});
    ASSERT_EQ(keysOf(summary["summary"]), kSummaryKeys);
    EXPECT_EQ(summary["summary"]["incomplete_wins"], 0);
    // The last line is the summary; all the others are hands.
    const int played = static_cast<int>(all.size()) - 1;
    if (played < hands)
        EXPECT_EQ(summary["summary"]["stopped"], "bankrupt");
    else
        EXPECT_TRUE(summary["summary"]["stopped"].is_null());
    ASSERT_LE(played, hands);

    // The seats' money before the first hand. Each hand's deltas are added here and the result
    // compared with the printed balance, so an error in one hand's balance shows at that hand. The
    // callers run without --refill, so the deltas alone must account for every balance.
    std::vector<int64_t> money = {10000, 50000, 50000, 50000};
    int wins = 0, falseWins = 0;
    for (int h = 0; h < played; ++h) {
        SCOPED_TRACE(all[h]);
        const auto j = nlohmann::ordered_json::parse(all[h]);
        ASSERT_EQ(keysOf(j), kHandKeys);
        ASSERT_EQ(keysOf(j["tiles"]), kTileKeys);
        EXPECT_EQ(j["hand"], h + 1);
        EXPECT_EQ(j["mode"], mode);
        EXPECT_GE(j["dealer"].get<int>(), 1);
        EXPECT_LE(j["dealer"].get<int>(), 4);
        const std::string result = j["result"];
        EXPECT_TRUE(result == "win" || result == "draw");
        if (result == "win") {
            // False wins are counted here as well, so the summary's wins include them and its
            // draws are simply the hands played less this number.
            ++wins;
            falseWins += j["false_win"].get<bool>();
            checkWin(j, mode);
        } else {
            EXPECT_EQ(j["winner"], 0);
            EXPECT_EQ(j["discarder"], 0);
            EXPECT_TRUE(j["items"].empty());
            // A hand without a winner ends only once the wall is used up.
            EXPECT_EQ(j["wall_left"], 0);
        }
        int tiles = 0;
        for (const auto& [key, value] : j["tiles"].items()) tiles += value.get<int>();
        EXPECT_EQ(tiles, 144);
        // The same figure is printed in two places, which must agree.
        EXPECT_EQ(j["tiles"]["wall"], j["wall_left"]);
        int64_t deltaSum = 0;
        for (size_t s = 0; s < 4; ++s) {
            money[s] += j["delta"][s].get<int64_t>();
            deltaSum += j["delta"][s].get<int64_t>();
            EXPECT_EQ(j["money"][s].get<int64_t>(), money[s]);
        }
        EXPECT_EQ(deltaSum, 0) << "money is only paid between the seats";
        EXPECT_GT(j["turns"].get<int>(), 0);
        EXPECT_GT(j["game_seconds"].get<double>(), 0);
    }
    // The summary is checked against the counts made from the hand lines, not only against itself.
    EXPECT_EQ(summary["summary"]["hands"], played);
    EXPECT_EQ(summary["summary"]["wins"], wins);
    EXPECT_EQ(summary["summary"]["false_wins"], falseWins);
    EXPECT_EQ(summary["summary"]["draws"], played - wins);
}

// Three hands per mode are a quick look at the output's shape; the next test plays long runs for
// the payments. Standard error must stay empty on a successful run.
TEST(SimRun, EveryModeKeepsTheShapeAndAllTiles) {
    for (int mode = 1; mode <= 9; ++mode) {
        SCOPED_TRACE(mode);
        const ToolRun run =
            hkmj("sim --mode " + std::to_string(mode) + " --hands 3 --seed 11 --json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        checkRun(run.out, mode, 3);
    }
}

// Hundreds of wins of every kind at every table: self-drawn, on discards, false, capped.
TEST(SimRun, ManyHandsOfEveryModeSettleBetweenTheSeats) {
    for (int mode = 1; mode <= 9; ++mode) {
        SCOPED_TRACE(mode);
        const ToolRun run =
            hkmj("sim --mode " + std::to_string(mode) + " --hands 300 --seed 3 --json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Seat 1 may go broke before 300 hands; checkRun accepts a shorter run if the summary
        // gives that as the reason.
        checkRun(run.out, mode, 300);
    }
}

// The other autopilot, with the six counts that --stock requires, is held to the same rules for
// keys, money and tiles as the default one.
TEST(SimRun, TheItemsAutopilotKeepsTheShapeAndAllTiles) {
    const ToolRun run =
        hkmj("sim --mode 2 --hands 60 --seed 4 --json --autopilot items --stock 4,4,16,16,20,8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checkRun(run.out, 2, 60);
}

// The third table's item for a declared hand shows that every winner, the autopilot included,
// had declared ready: only a first-draw hand and the flower wins come without it.
TEST(SimRun, EveryWinnerHadDeclaredReady) {
    const ToolRun run = hkmj("sim --mode 8 --hands 200 --seed 6 --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int humanWins = 0;
    for (const std::string& line : lines(run.out)) {
        const auto j = nlohmann::ordered_json::parse(line);
        // Drops the summary line and the draws. The test for the key comes first because reading a
        // missing key of a const object is undefined.
        if (!j.contains("result") || j["result"] != "win") continue;
        const auto& items = j["items"];
        const auto has = [&items](const char* code) {
            return std::find(items.begin(), items.end(), code) != items.end();
        };
        if (has("skywin") || has("groundwin") || has("7flower") || has("bigflower")) continue;
        // Seat 1 is the autopilot's. Only wins that had to show the item are counted, as the
        // exceptions have already left the loop.
        humanWins += j["winner"] == 1;
        EXPECT_TRUE(has("listened")) << line;
    }
    // Without a win by seat 1 the loop would pass and say nothing about the autopilot.
    EXPECT_GT(humanWins, 0);
}

// By default the autopilot wins only what the count lets it keep; --take-every-win also takes
// the wins below the minimum, and --refill keeps a run going past seat 1's bankruptcy.
TEST(SimRun, TheAutopilotMakesFalseWinsOnlyWhenToldToTakeEveryWin) {
    // Both runs use the same mode, seed and number of hands, so the flag is the only difference in
    // what is asked for.
    for (const bool takeEvery : {false, true}) {
        SCOPED_TRACE(takeEvery);
        const ToolRun run = hkmj(std::string("sim --mode 5 --hands 400 --seed 3 --refill --json") +
                                 (takeEvery ? " --take-every-win" : ""));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int humanWins = 0, humanFalseWins = 0;
        nlohmann::ordered_json summary;
        for (const std::string& line : lines(run.out)) {
            const auto j = nlohmann::ordered_json::parse(line);
            if (j.contains("summary")) summary = j["summary"];
            // Only wins of seat 1 count here. The computer seats may win in the same run, and
            // their false wins say nothing about the autopilot.
            if (!j.contains("result") || j["result"] != "win" || j["winner"] != 1) continue;
            ++humanWins;
            humanFalseWins += j["false_win"] ? 1 : 0;
        }
        EXPECT_EQ(summary["hands"], 400) << "refilled, the run plays every hand";
        // With more than 50 wins, finding no false one among them means something.
        EXPECT_GT(humanWins, 50);
        // Each false win costs seat 1 600 of the 10000 it starts with. The refills show that the
        // run did go past a bankruptcy, so the full number of hands above was not reached by luck.
        if (takeEvery) {
            EXPECT_GT(humanFalseWins, 0);
            EXPECT_GT(summary["refills"], 0);
        } else {
            EXPECT_EQ(humanFalseWins, 0);
        }
    }
}

// Two runs with the same arguments must print the same text apart from the times. Another seed
// must not, or a program that ignored --seed would pass. Both autopilots are tried, since each
// makes its own choices.
TEST(SimRun, TheSameArgumentsReplayTheSameGame) {
    for (const char* autopilot : {"", " --autopilot items --stock 4,4,16,16,20,8"}) {
        SCOPED_TRACE(autopilot);
        const std::string args = std::string("sim --mode 1 --hands 6 --seed 42 --json") + autopilot;
        const ToolRun a = hkmj(args), b = hkmj(args);
        ASSERT_EQ(a.exitCode, 0) << a.err;
        EXPECT_EQ(withoutTiming(a.out), withoutTiming(b.out));
        const ToolRun other =
            hkmj(std::string("sim --mode 1 --hands 6 --seed 43 --json") + autopilot);
        EXPECT_NE(withoutTiming(a.out), withoutTiming(other.out)) << "the seed must matter";
    }
}

TEST(SimRun, ReadableOutputHasALinePerHandAndASummary) {
    const ToolRun run = hkmj("sim --mode 4 --hands 2 --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> all = lines(run.out);
    // Two hands and one summary line.
    ASSERT_EQ(all.size(), 3u) << run.out;
    EXPECT_EQ(all[0].rfind("hand 1: mode 4", 0), 0u) << all[0];
    EXPECT_EQ(all[1].rfind("hand 2: mode 4", 0), 0u) << all[1];
    EXPECT_EQ(all[2].rfind("2 hands: ", 0), 0u) << all[2];
}

}  // namespace

namespace {

// --seeds: each table's lines are those of its own --seed run, in the order the seeds are
// given, and only the last line (wall time, speed, jobs) depends on how many threads play.
TEST(SimSeeds, IndependentTablesPrintAsASingleThreadPlaysThemInTurn) {
    // "7,3-5" stands for the seeds 7, 3, 4 and 5 in that order, unsorted; four tables of 30 hands
    // make the 120 below. Three jobs for four tables cannot give each table its own thread, so the
    // printed order must not depend on which one finishes first.
    const ToolRun one = hkmj("sim --mode 4 --hands 30 --seeds 7,3-5 --jobs 1");
    const ToolRun many = hkmj("sim --mode 4 --hands 30 --seeds 7,3-5 --jobs 3");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(many.exitCode, 0) << many.err;
    std::vector<std::string> a = lines(one.out), b = lines(many.out);
    // Stops if the counts differ. The last lines, which name the job count and the times, are then
    // dropped, and the rest must match exactly.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(b.back().find("4 seeds, 120 hands"), std::string::npos) << b.back();
    EXPECT_NE(b.back().find("on 3 jobs"), std::string::npos) << b.back();
    a.pop_back();
    b.pop_back();
    EXPECT_EQ(a, b);

    // Builds the expected text from single --seed runs: a heading for the seed, that run's hand
    // lines, and a shortened summary. This also shows that tables sharing a process do not
    // influence each other.
    std::vector<std::string> expected;
    for (int seed : {7, 3, 4, 5}) {
        std::vector<std::string> own =
            lines(hkmj("sim --mode 4 --hands 30 --seed " + std::to_string(seed)).out);
        expected.push_back("seed " + std::to_string(seed));
        // The end is moved back by one to leave out the single run's summary, which follows in its
        // short form.
        expected.insert(expected.end(), own.begin(), own.end() - 1);
        // Keeps the part of the summary from after "hands: " up to and including " drawn", so that
        // the speed figures behind it fall away. The 7 and 6 are the lengths of those two texts.
        // In a line that begins "30 hands: " the first is found at 3, so the cut starts at 10;
        // substr wants a length, hence the subtraction.
        expected.push_back(
            "seed " + std::to_string(seed) + ": 30 hands: " +
            own.back().substr(own.back().find("hands: ") + 7,
                              own.back().find(" drawn") + 6 - (own.back().find("hands: ") + 7)));
    }
    EXPECT_EQ(a, expected);
}

TEST(SimSeeds, JsonLinesNameTheSeedAndSumUp) {
    const ToolRun run = hkmj("sim --mode 1 --hands 3 --seeds 1-2 --jobs 2 --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    // Each seed prints a heading, three hands and its own summary, five lines in all, and one
    // summary closes the run: 2 * 5 + 1 = 11. The second seed's heading is therefore at index 5,
    // right after the first seed's summary at 4.
    ASSERT_EQ(out.size(), 2u * (1 + 3 + 1) + 1);
    EXPECT_EQ(nlohmann::json::parse(out[0])["seed"], 1);
    EXPECT_EQ(nlohmann::json::parse(out[4])["seed_summary"]["hands"], 3);
    EXPECT_EQ(nlohmann::json::parse(out[5])["seed"], 2);
    const auto summary = nlohmann::json::parse(out.back())["summary"];
    EXPECT_EQ(summary["seeds"], 2);
    EXPECT_EQ(summary["jobs"], 2);
    // The hands of both tables together, 2 * 3; the per-seed summary above counts only its own
    // three.
    EXPECT_EQ(summary["hands"], 6);
}

}  // namespace
