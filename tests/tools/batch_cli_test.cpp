// hkmj waits --batch and hkmj score --batch: one line out for every line in, bad lines answered
// with an error line, the answers those of the single commands.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/tool_run.hpp"

namespace hk::tooltest {
namespace {

using Json = nlohmann::ordered_json;

// Runs `args` with `input` on standard input.
ToolRun withInput(const std::string& args, const std::string& input) {
    // The test name and the process id keep the file apart from those of other tests and of test
    // processes running at the same time. Two calls in one test write to the same path, each
    // replacing the input of the call before.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        testing::TempDir() + "hkmj_stdin_" + test->name() + "_" + std::to_string(getpid()) + ".txt";
    // The stream is a temporary that closes at the end of this statement, so the whole input is on
    // disk before the command opens it.
    std::ofstream(path) << input;
    return hkmj(args + " < '" + path + "'");
}

// The answer of the single command, against which a batch's JSON line is compared. A nonzero exit
// is only noted as a failure; output that is not JSON makes the parse throw.
Json single(const std::string& args) {
    const ToolRun run = hkmj(args);
    EXPECT_EQ(run.exitCode, 0) << args << ": " << run.err;
    return Json::parse(run.out);
}

TEST(WaitsBatch, OneLineForEveryLineAndBadLinesSaySo) {
    const std::string input =
        "111234678p 34s 55m 9m\n"
        "147p 258s 369m 13567z\n"
        "123x\n"
        "\n"
        "--mode 4 --seen 5z '44p 4444m 5m 6666m 9m 55z'\n";
    const ToolRun text = withInput("waits --batch", input);
    // Exit code 1 says that the batch ran to its end with at least one bad line. The messages take
    // the bad lines' places on standard output, which leaves standard error empty.
    EXPECT_EQ(text.exitCode, 1) << "a line was refused";
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> out = lines(text.out);
    ASSERT_EQ(out.size(), 5u) << text.out;
    EXPECT_EQ(out[0], "ordinary: discard 9m waits 2s 5s");
    EXPECT_EQ(out[1], "not ready");
    EXPECT_EQ(out[2], "error: waits: hand, position 4: unknown kind letter 'x' (p, s, m, z or f)");
    // An empty line still gets its answer, or later answers would no longer match their input
    // lines. Searching backwards from position 0 makes this a test of the beginning only.
    EXPECT_EQ(out[3].rfind("error: waits: give a hand", 0), 0u) << out[3];
    // The line's own --seen brings the unseen copies in brackets: of 5z the hand holds two and one
    // is seen, so 4 - 2 - 1 = 1 is left.
    EXPECT_EQ(out[4],
              "seven pairs: discard 5m waits 9m (3); discard 9m waits 4p (2) 5m (3) 5z (1)");

    const ToolRun json = withInput("waits --batch --json --mode 4", input);
    const std::vector<std::string> objects = lines(json.out);
    ASSERT_EQ(objects.size(), 5u) << json.out;
    // The first line names no mode and takes the one given with --batch, so the single command
    // needs --mode 4 to match it.
    EXPECT_EQ(Json::parse(objects[0]), single("waits --json --mode 4 '111234678p 34s 55m 9m'"));
    EXPECT_EQ(Json::parse(objects[2]),
              Json({{"error", "waits: hand, position 4: unknown kind letter 'x' (p, s, m, z or f)"},
                    {"line", 3}}));
    EXPECT_EQ(Json::parse(objects[4]),
              single("waits --json --mode 4 --seen 5z '44p 4444m 5m 6666m 9m 55z'"));
}

TEST(ScoreBatch, TheSituationFollowsTheHandOnItsLine) {
    const std::string input =
        "123p 456p 789p 11z 23s +4s\n"
        "(1111p) 222333444s 5m +5m --self-draw --mode 4\n"
        "--kong-replacement 1 123p 456p 789p 11z 23s +4s\n"
        "--mode 3 123p 456p 789p 11z 23s +4s\n";
    const ToolRun text = withInput("score --batch", input);
    EXPECT_EQ(text.exitCode, 1);
    const std::vector<std::string> out = lines(text.out);
    ASSERT_EQ(out.size(), 4u) << text.out;
    EXPECT_EQ(out[0], "2 fan: noflower doorclear; +24 0 0 -24");
    // A self-drawn win is paid by all three others: 3 * 6801 = 20403.
    EXPECT_EQ(out[1],
              "49 fan: selfdrawwin noflower pairpair 4darkcol 258eye singlelisten; +20403 -6801 "
              "-6801 -6801");
    EXPECT_EQ(out[2], "error: score: --kong-replacement 1 needs a kong in the hand, which holds 0");
    // Two fan are below mode 3's minimum, so the winner pays 200 to each other seat.
    EXPECT_EQ(out[3], "2 fan, a false win below 3: noflower doorclear; -600 +200 +200 +200");

    const ToolRun json = withInput("score --batch --json", input);
    const std::vector<std::string> objects = lines(json.out);
    ASSERT_EQ(objects.size(), 4u) << json.out;
    EXPECT_EQ(Json::parse(objects[1]),
              single("score --json --mode 4 --self-draw '(1111p) 222333444s 5m +5m'"));
    EXPECT_EQ(Json::parse(objects[2])["line"], 3);
}

// What belongs to one hand, such as the tiles, --seen or --self-draw, is refused beside --batch.
TEST(BatchArguments, TheHandsComeFromStandardInput) {
    expectRefused("waits --batch '123p'", "--batch reads its hands");
    expectRefused("waits --batch --seen 5p", "--batch reads its hands, and their --seen");
    expectRefused("score --batch '123p'", "--batch reads its hands from standard input");
    expectRefused("score --batch --self-draw", "with --batch, --self-draw goes on the line");
}

}  // namespace
}  // namespace hk::tooltest
