/*
 * Feeds command lines to parseOptions and session scripts to parseScript, then checks the parsed
 * fields or the error text. Both parsers report failure through an error string that is empty on
 * success, so the good cases assert on it before they look at the values. Nothing here runs a
 * step: only the parsed form is checked.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/options.hpp"
#include "app/script.hpp"

namespace hk::app {
namespace {

TEST(Options, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest 64-bit value, which a signed or narrower parse would not
    // carry through.
    auto p = parseOptions({"--mode", "7", "--seed", "18446744073709551615", "--store", "/tmp/s.db",
                           "--assets", "/a", "--script", "s.txt", "--width", "800", "--height",
                           "600", "--scene", "boot", "--fullscreen"});
    // Stops the test on an error, since the seed is dereferenced below and is empty when none was
    // given.
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.mode, 7);
    EXPECT_TRUE(p.options.modeGiven);
    EXPECT_EQ(*p.options.seed, UINT64_MAX);
    EXPECT_EQ(p.options.storePath, "/tmp/s.db");
    EXPECT_EQ(p.options.assetDir, "/a");
    EXPECT_EQ(p.options.scriptPath, "s.txt");
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.scene, "boot");
    EXPECT_TRUE(p.options.fullscreen);
    auto defaults = parseOptions({});
    // The default mode is a usable value in itself, so modeGiven is what tells a chosen mode 4
    // from no choice at all.
    EXPECT_EQ(defaults.options.mode, 4);
    EXPECT_FALSE(defaults.options.modeGiven);
    EXPECT_FALSE(defaults.options.seed);
    EXPECT_FALSE(defaults.options.fullscreen);
}

TEST(Options, RefusesBadCommandLines) {
    // Numbers must be whole and in range: "4x" fails for its trailing letter, "1e3" for its
    // exponent, and 0 and 10 lie outside the modes. A missing value, an unknown option and a stray
    // word are refused as well.
    const std::vector<std::vector<std::string>> bad = {
        {"--mode", "0"}, {"--mode", "10"},    {"--mode", "4x"}, {"--seed", "-1"},
        {"--seed", ""},  {"--width", "20"},   {"--mode"},       {"--frobnicate"},
        {"extra"},       {"--height", "1e3"},
    };
    for (const auto& args : bad) EXPECT_NE(parseOptions(args).error, "") << args[0];
}

TEST(Script, ParsesEveryStep) {
    std::istringstream in(
        "# a session\n"
        "tap Canvas/Start\n"
        "\n"
        "click 640 360\n"
        "clickon Main Camera\n"
        "clickhand 3\n"
        "key Return\n"
        "wait 1.5\n"
        "until player1turn 1 30\n"
        "until shown Canvas/Pass | player1turn 1 | scene 0 5\n"
        "speed 4\n"
        "quitif shown Canvas/Winpan/Next | gamestate 3\n"
        "screenshot /tmp/a b.png\n"
        "state out.json\n"
        "point Card7\n"
        "move 12 34.5\n"
        "resize 161 900\n"
        "windowshot shown.png\n"
        "window maximise\n"
        "quit\n");
    ParsedScript s = parseScript(in);
    ASSERT_EQ(s.error, "");
    // Twenty lines less the comment and the blank one give 18 steps. The assertion also guards the
    // indexing below, which goes up to 17.
    ASSERT_EQ(s.steps.size(), 18u);
    using K = ScriptStep::Kind;
    EXPECT_EQ(s.steps[0].kind, K::Tap);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[1].x, 640);
    EXPECT_EQ(s.steps[1].y, 360);
    // The argument runs to the end of the line, so names and paths may hold spaces without quotes.
    EXPECT_EQ(s.steps[2].text, "Main Camera");
    // Steps share a few fields: the hand position is kept in x, and the factor of speed is kept in
    // seconds.
    EXPECT_EQ(s.steps[3].x, 3);
    EXPECT_EQ(s.steps[5].seconds, 1.5);
    using Conditions = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(s.steps[6].conditions, (Conditions{{"player1turn", "1"}}));
    EXPECT_EQ(s.steps[6].seconds, 30);
    // Only the last condition may carry a third word, the timeout: "scene 0 5" gives the pair
    // scene, 0 and a timeout of 5 seconds.
    EXPECT_EQ(s.steps[7].conditions,
              (Conditions{{"shown", "Canvas/Pass"}, {"player1turn", "1"}, {"scene", "0"}}));
    EXPECT_EQ(s.steps[7].seconds, 5);
    EXPECT_EQ(s.steps[8].seconds, 4);
    EXPECT_EQ(s.steps[9].conditions,
              (Conditions{{"shown", "Canvas/Winpan/Next"}, {"gamestate", "3"}}));
    EXPECT_EQ(s.steps[10].text, "/tmp/a b.png");
    EXPECT_EQ(s.steps[13].kind, K::Move);
    EXPECT_EQ(s.steps[13].y, 34.5f);
    EXPECT_EQ(s.steps[14].kind, K::Resize);
    EXPECT_EQ(s.steps[14].x, 161);
    EXPECT_EQ(s.steps[14].y, 900);
    EXPECT_EQ(s.steps[15].kind, K::WindowShot);
    EXPECT_EQ(s.steps[16].text, "maximise");
    EXPECT_EQ(s.steps[17].kind, K::Quit);
}

TEST(Script, NamesTheLineOfABadStep) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"tap A\njump 3\n", "line 2: unknown step 'jump'"},
        {"click 10\n", "line 1: click needs two numbers X Y"},
        {"move 10 20 30\n", "line 1: move needs two numbers X Y"},
        {"\n\nwait soon\n", "line 3: wait needs a number of seconds"},
        {"wait -1\n", "line 1: wait needs a number of seconds"},
        {"tap\n", "line 1: tap needs an argument"},
        {"until gamestate\n", "line 1: until needs KEY VALUE [| KEY VALUE ...] [TIMEOUT]"},
        {"until a 1 | b\n", "line 1: until needs KEY VALUE [| KEY VALUE ...] [TIMEOUT]"},
        {"until a 1 b 2\n", "line 1: until needs '|' between conditions"},
        {"clickhand 1.5\n", "line 1: clickhand needs a hand position"},
        {"speed 0\n", "line 1: speed needs a factor above 0, at most 100"},
        {"quitif a 1 5\n", "line 1: quitif needs '|' between conditions"},
        {"quit now\n", "line 1: quit takes no argument"},
        {"resize 0 600\n", "line 1: resize needs a width and a height in pixels"},
        {"resize 800.5 600\n", "line 1: resize needs a width and a height in pixels"},
        {"window shut\n", "line 1: window needs maximise, minimise or restore"},
    };
    for (const auto& [text, error] : bad) {
        std::istringstream in(text);
        EXPECT_EQ(parseScript(in).error, error) << text;
    }
}

}  // namespace
}  // namespace hk::app
