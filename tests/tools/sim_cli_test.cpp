// The hkmj sim command as a user runs it: arguments, output shape, determinism and the tiles.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

ToolRun hkmj(const std::string& args) {
    // ctest runs the tests of this file in parallel processes: one stderr file each.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string errPath = testing::TempDir() + "hkmj_stderr_" + test->test_suite_name() +
                                "_" + test->name() + "_" + std::to_string(getpid()) + ".txt";
    const std::string command =
        std::string("'") + HKMJ_TOOL_PATH + "' " + args + " 2>'" + errPath + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// The summary line without its two wall-clock fields, which differ from run to run.
std::string withoutTiming(const std::string& output) {
    static const std::regex timing(R"("wall_seconds":[0-9.]+,"hands_per_second":[0-9]+)");
    return std::regex_replace(output, timing, "");
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = hkmj(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST(SimArguments, HelpPrintsUsage) {
    for (const char* args : {"--help", "sim --help"}) {
        SCOPED_TRACE(args);
        const ToolRun run = hkmj(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("sim --mode M --hands N"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

const std::vector<std::string> kHandKeys = {
    "hand",   "mode",      "dealer",    "wind",  "cook",      "result",
    "winner", "discarder", "self_draw", "fan",   "false_win", "items",
    "delta",  "money",     "wall_left", "tiles", "turns",     "game_seconds"};
const std::vector<std::string> kTileKeys = {"wall", "hands", "melds", "discards", "flowers"};
const std::vector<std::string> kSummaryKeys = {"hands",
                                               "wins",
                                               "draws",
                                               "false_wins",
                                               "stopped",
                                               "wall_seconds",
                                               "hands_per_second",
                                               "game_seconds_per_hand"};

std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Every hand line has the agreed keys in order, money moves by the deltas, and all 144 tiles
// are somewhere when the hand ends.
void checkRun(const std::string& output, int mode, int hands) {
    const std::vector<std::string> all = lines(output);
    ASSERT_EQ(all.size(), static_cast<size_t>(hands) + 1) << output;
    std::vector<int64_t> money = {10000, 50000, 50000, 50000};
    int wins = 0;
    for (int h = 0; h < hands; ++h) {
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
        wins += result == "win";
        if (result == "draw") {
            EXPECT_EQ(j["winner"], 0);
            EXPECT_EQ(j["wall_left"], 0);
        }
        int tiles = 0;
        for (const auto& [key, value] : j["tiles"].items()) tiles += value.get<int>();
        EXPECT_EQ(tiles, 144);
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
    const auto summary = nlohmann::ordered_json::parse(all.back());
    ASSERT_EQ(keysOf(summary), std::vector<std::string>{"summary"});
    ASSERT_EQ(keysOf(summary["summary"]), kSummaryKeys);
    EXPECT_EQ(summary["summary"]["hands"], hands);
    EXPECT_EQ(summary["summary"]["wins"], wins);
    EXPECT_EQ(summary["summary"]["draws"], hands - wins);
    EXPECT_TRUE(summary["summary"]["stopped"].is_null());
}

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

TEST(SimRun, ALongRunKeepsTheShapeAndAllTiles) {
    const ToolRun run = hkmj("sim --mode 4 --hands 40 --seed 3 --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checkRun(run.out, 4, 40);
}

TEST(SimRun, TheSameArgumentsReplayTheSameGame) {
    const std::string args = "sim --mode 1 --hands 6 --seed 42";
    const ToolRun a = hkmj(args + " --json"), b = hkmj(args + " --json");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(withoutTiming(a.out), withoutTiming(b.out));
    const ToolRun other = hkmj("sim --mode 1 --hands 6 --seed 43 --json");
    EXPECT_NE(withoutTiming(a.out), withoutTiming(other.out)) << "the seed must matter";
}

TEST(SimRun, ReadableOutputHasALinePerHandAndASummary) {
    const ToolRun run = hkmj("sim --mode 4 --hands 2 --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> all = lines(run.out);
    ASSERT_EQ(all.size(), 3u) << run.out;
    EXPECT_EQ(all[0].rfind("hand 1: mode 4", 0), 0u) << all[0];
    EXPECT_EQ(all[1].rfind("hand 2: mode 4", 0), 0u) << all[1];
    EXPECT_EQ(all[2].rfind("2 hands: ", 0), 0u) << all[2];
}

}  // namespace
