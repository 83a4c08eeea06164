// hkmj waits and hkmj score as a user runs them: the options and the scoring of written hands in
// written situations, and what a malformed hand or situation gets back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tool_run.hpp"

namespace {

using hk::tooltest::expectRefused;
using hk::tooltest::hkmj;
using hk::tooltest::lines;
using hk::tooltest::ToolRun;
using Json = nlohmann::json;

Json runJson(const std::string& args) {
    const ToolRun run = hkmj(args + " --json");
    EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> all = lines(run.out);
    EXPECT_EQ(all.size(), 1u) << run.out;
    return all.empty() ? Json() : Json::parse(all[0]);
}

// A plain hand that waits on 1s and 4s and wins on the 4s: all concealed, an honour pair.
const char* kPlain = "'123p 456p 789p 11z 23s +4s'";

struct ScoreCase {
    const char* args;
    std::vector<std::string> items;  // in the result panel's order
    int total, fan;
    std::vector<int64_t> change;  // seats 1..4; the winner sits at 1
};

TEST(ScoreCommand, ItemsTotalsAndPaymentsFollowTheSituation) {
    const ScoreCase cases[] = {
        // On a discard from the default seat (wind 3, seat 4): 2 fan, 2^2 + 20 paid.
        {kPlain, {"noflower", "doorclear"}, 2, 2, {24, 0, 0, -24}},
        // The dealer's self-draw: every other seat pays half of 28.
        {"--self-draw --dealer", {"selfdrawwin", "boss", "noflower"}, 3, 3, {42, -14, -14, -14}},
        // The dealer (seat 2 when the winner sits at wind 2) discards.
        {"--discarder-wind 1", {"boss", "noflower", "doorclear"}, 3, 3, {28, -28, 0, 0}},
        {"--self-draw --last-tile",
         {"selfdrawwin", "noflower", "lastmoon"},
         3,
         3,
         {42, -14, -14, -14}},
        {"--rob-kong", {"noflower", "doorclear", "robsteel"}, 3, 3, {28, 0, 0, -28}},
        {"--first-draw --dealer",
         {"selfdrawwin", "boss", "noflower", "skywin"},
         16,
         13,
         {12318, -4106, -4106, -4106}},
        // Below the table's minimum of 3 the winner pays.
        {"--mode 3", {"noflower", "doorclear"}, 2, 2, {-600, 200, 200, 200}},
        // The prevailing wind and the seat wind pong, and the seat's own flower.
        {"--wind 3 --seat-wind 4 '333z 444z 123p 456p 9s +9s 4f'",
         {"tablewind", "doorwind", "flowerwind", "doorclear"},
         4,
         4,
         {36, 0, -36, 0}},
        {"--kong-replacement 1 '(1111s) 123p 456p 789p 5z +5z'",
         {"selfdrawwin", "noflower", "steeldrawwin"},
         3,
         3,
         {42, -14, -14, -14}},
        {"--kong-replacement 2 '(1111s) (2222s) 123p 456p 5z +5z'",
         {"selfdrawwin", "noflower", "2steelwin"},
         15,
         13,
         {12318, -4106, -4106, -4106}},
        // A claimed pong and chow: not concealed, so no doorclear.
        {"'[555m] [354s] 123p 789p 7z +7z'", {"noflower"}, 1, 1, {22, 0, 0, -22}},
        // Nine gates: the hand waited on all nine faces before the 5.
        {"'1112345678999p +5p'", {"noflower", "9999"}, 14, 13, {8212, 0, 0, -8212}},
        {"'19p19s19m1234567z +1p'", {"noflower", "13back"}, 14, 13, {8212, 0, 0, -8212}},
        // Guangdong: the edge wait 1-2 on 3, and three runs 1-4-7 in two suits.
        {"--mode 4 '12p 456s 789s 111m 77z +3p'",
         {"noflower", "doorclear", "singleside", "mixdragon"},
         4,
         4,
         {26, 0, 0, -26}},
        {"--mode 4 --self-draw '1122p 3344s 5566m 7z +7z'",
         {"selfdrawwin", "noflower", "7pair"},
         17,
         17,
         {684, -228, -228, -228}},
        {"--mode 4 '147p 258s 369m 1234z +5z'", {"noflower", "14bad"}, 21, 21, {798, 0, 0, -798}},
        // The third table: a declared hand on a tile nobody has seen, or on the last copy.
        {"--mode 8 --ready",
         {"noflower", "doorclear", "cleandragon", "oldyoung", "eatlive", "listened"},
         10,
         10,
         {133, 0, 0, -133}},
        {"--mode 8 --seen 3",
         {"noflower", "doorclear", "cleandragon", "oldyoung", "eatdead"},
         9,
         9,
         {106, 0, 0, -106}},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string args(c.args);
        const bool handGiven = args.find('\'') != std::string::npos;
        const Json out = runJson("score " + args + (handGiven ? "" : std::string(" ") + kPlain));
        std::vector<std::string> items;
        for (const Json& item : out["items"]) items.push_back(item["code"]);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(out["total"], c.total);
        EXPECT_EQ(out["fan"], c.fan);
        std::vector<int64_t> change;
        for (const Json& p : out["payments"]) change.push_back(p["change"]);
        EXPECT_EQ(change, c.change);
    }
}

// A hand that reads more than one way is scored by the reading with the most fan.
TEST(ScoreCommand, TheBestReadingIsScored) {
    const struct {
        const char* args;
        const char* hand;
        int fan;
    } cases[] = {
        // Three identical chows (toohigh) beat three pongs (8 fan).
        {"--mode 4 '111222333p 456s 7m +7m'", "ordinary", 26},
        // Three pongs beat three chows when the pongs count more.
        {"'11122233p 444s 55m +3p'", "ordinary", 5},
        // The discarded 2p went into the chow, which leaves the 222p pong concealed: 3darkcol.
        {"--mode 4 '22234p 555s 666s 77m +2p'", "ordinary", 13},
        // Two pairs of identical chows outscore seven pairs here, and seven pairs the chows there.
        {"--mode 4 '223344p 556677s 8m +8m'", "ordinary", 20},
        {"--mode 4 '1122334455667p +7p'", "seven pairs", 31},
        // Pongs, one of them a concealed kong: four concealed pongs.
        {"--mode 4 --self-draw '(1111p) 222333444s 5m +5m'", "ordinary", 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Json out = runJson(std::string("score ") + c.args);
        EXPECT_EQ(out["hand"], c.hand);
        EXPECT_EQ(out["fan"], c.fan);
    }
}

TEST(ScoreCommand, ReportsGroupsWaitsAndWhoPays) {
    const Json out = runJson(std::string("score --seat-wind 3 ") + kPlain);
    EXPECT_EQ(out["rules"], "Hong Kong");
    EXPECT_EQ(out["hand"], "ordinary");
    EXPECT_EQ(out["waits"], Json::array({"1s", "4s"}));
    ASSERT_EQ(out["groups"].size(), 5u);
    EXPECT_EQ(out["groups"][0], Json({{"type", "pair"}, {"tiles", "11z"}, {"concealed", true}}));
    // The discard completed the 2-3 run, the one group it leaves open.
    EXPECT_EQ(out["groups"][4], Json({{"type", "chow"}, {"tiles", "234s"}, {"concealed", false}}));
    EXPECT_EQ(out["items"][0], Json({{"table", "Hong Kong"},
                                     {"number", 6},
                                     {"code", "noflower"},
                                     {"name", "無花"},
                                     {"fan", 1}}));
    // Winner at wind 3: seats 2, 3, 4 sit at winds 2, 1, 4; the default discarder is wind 2.
    std::vector<std::pair<int, std::string>> seats;
    for (const Json& p : out["payments"]) seats.emplace_back(p["seat_wind"], p["role"]);
    EXPECT_EQ(seats, (std::vector<std::pair<int, std::string>>{
                         {3, "winner"}, {2, "discarder"}, {1, "other"}, {4, "other"}}));

    const ToolRun text = hkmj(std::string("score ") + kPlain);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Hong Kong 10 doorclear 門前清: 1 fan"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("total 2 fan"), std::string::npos) << text.out;
}

struct WaitsCase {
    const char* args;
    const char* special;  // null: not ready
    size_t options;
    std::string discard;             // one option that must be there ...
    std::vector<std::string> waits;  // ... with these waits
};

TEST(WaitsCommand, ListsTheOptionsOfTheTablesAnalysis) {
    const WaitsCase cases[] = {
        // Discarding the 9m leaves sets in dots, the 3-4 of bamboo and a pair of 5m.
        {"'111234678p 34s 55m 9m'", "ordinary", 1, "9m", {"2s", "5s"}},
        {"'[555m] 123p 456p 78s 11z +9s'", "ordinary", 10, "9s", {"6s", "9s"}},
        // Seven pairs and unrelated tiles are played from mode 4 on, thirteen orphans everywhere.
        {"'1122p 3344s 5566m 7z +7z'", nullptr, 0, "", {}},
        {"--mode 4 '1122p 3344s 5566m 7z +7z'", "seven pairs", 7, "7z", {"7z"}},
        {"'147p 258s 369m 1234z +5z'", nullptr, 0, "", {}},
        {"--mode 4 '147p 258s 369m 1234z +5z'",
         "unrelated tiles",
         14,
         "5z",
         {"1p", "4p", "7p", "2s", "5s", "8s", "3m", "6m", "9m", "1z", "2z", "3z", "4z", "5z", "6z",
          "7z"}},
        {"'19p19s19m1234567z +1p'", "thirteen orphans", 13, "9p", {"9p"}},
        {"--mode 8 '19p19s19m1234567z +1p'",
         "thirteen orphans",
         13,
         "1p",
         {"1p", "9p", "1s", "9s", "1m", "9m", "1z", "2z", "3z", "4z", "5z", "6z", "7z"}},
    };
    for (const WaitsCase& c : cases) {
        SCOPED_TRACE(c.args);
        const Json out = runJson(std::string("waits ") + c.args);
        EXPECT_EQ(out["ready"], c.special != nullptr);
        if (c.special)
            EXPECT_EQ(out["special"], c.special);
        else
            EXPECT_TRUE(out["special"].is_null());
        ASSERT_EQ(out["options"].size(), c.options);
        bool found = false;
        for (const Json& o : out["options"])
            found = found || (o["discard"] == c.discard && o["waits"] == Json(c.waits));
        EXPECT_TRUE(c.options == 0 || found) << out.dump();
    }
}

// Copies of a face are taken in the order written; a discard face is listed once, with its
// first copy, and its waits in face order.
TEST(WaitsCommand, EachDiscardFaceOnceWithItsFirstCopy) {
    const Json out = runJson("waits --mode 4 '1122p 3344s 5566m 7z +7z'");
    std::vector<int> tiles;
    for (const Json& o : out["options"]) tiles.push_back(o["tile"]);
    EXPECT_EQ(tiles, (std::vector<int>{0, 4, 44, 48, 88, 92, 132}));
    const ToolRun text = hkmj("waits '111234678p 34s 55m 9m'");
    EXPECT_EQ(text.out,
              "Hong Kong rules (mode 1): 1 discard, ordinary hand\ndiscard 9m: waits 2s 5s\n");
    // Seven pairs and the ordinary reading: the single first, then the others, in face order.
    const Json both = runJson("waits --mode 4 '44p 4444m 5m 6666m 9m 55z'");
    EXPECT_EQ(both["options"][1]["waits"], Json::array({"4p", "5m", "5z"}));
}

// With the tiles in view, each wait shows its unseen copies: four less the hand's and those.
TEST(WaitsCommand, SeenTilesGiveTheUnseenCopiesOfEachWait) {
    const Json out = runJson("waits --seen 8s8s9m '234p 999p 8s 888m 111z 1m'");
    ASSERT_EQ(out["options"].size(), 2u);
    EXPECT_EQ(out["options"][0]["waits"], Json::array({"1m"}));
    EXPECT_EQ(out["options"][0]["unseen"], Json::array({3}));
    EXPECT_EQ(out["options"][1]["waits"], Json::array({"8s"}));
    EXPECT_EQ(out["options"][1]["unseen"], Json::array({1}));
    EXPECT_FALSE(runJson("waits '234p 999p 8s 888m 111z 1m'")["options"][0].contains("unseen"));
    const ToolRun text = hkmj("waits --seen 8s8s9m '234p 999p 8s 888m 111z 1m'");
    EXPECT_NE(text.out.find("discard 1m: waits 8s (1)"), std::string::npos) << text.out;
    expectRefused("waits --seen 8s8s8s8s '234p 999p 8s 888m 111z 1m'",
                  "--seen shows 4 of 8s and the hand holds 1: a face has four copies");
}

TEST(HandNotation, AMalformedHandGetsOneLineWithThePlaceAndExitCode2) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"waits '123x'", "position 4: unknown kind letter 'x'"},
        {"waits '1234'", "position 1: digits without a kind letter"},
        {"waits '12p 5'", "position 5: digits without a kind letter"},
        {"waits 'p123'", "position 1: kind letter 'p' has no digits before it"},
        {"waits '11111p'", "position 5: a fifth 1p"},
        {"waits '[1111p] 1p'", "position 9: a fifth 1p"},
        {"waits '0p'", "position 1: 0p is not a tile"},
        {"waits '18z'", "position 2: 8z is not an honour"},
        {"waits '9f'", "position 1: 9f is not a flower"},
        {"waits '1f 21f'", "position 5: flower 1f written twice"},
        {"waits '12p#'", "position 4: unexpected '#'"},
        {"waits '12p]'", "position 4: ']' closes no meld"},
        {"waits '55m [123p'", "position 5: '[' is not closed"},
        {"waits '[124p]'", "position 1: a claimed meld is a pong, chow or kong"},
        {"waits '[12p3s]'", "position 1: a claimed meld is a pong, chow or kong"},
        {"waits '1p (111s)'", "position 4: a concealed kong is four of one tile"},
        {"waits '[1f11p]'", "position 2: a flower cannot stand in a meld"},
        {"waits '[1p[2p]'", "position 4: unexpected '[' inside a meld"},
        {"waits '[111p][222p][333p][444p][555p]'", "position 25: more than four melds"},
        {"score '+45p'", "position 1: '+' marks one tile"},
        {"score '+p'", "position 1: '+' marks one tile"},
        {"score '+1p 5p +2p'", "position 8: a second '+'"},
        {"score '+1f'", "position 1: '+' cannot mark a flower"},
    };
    for (const auto& c : cases) expectRefused(c.args, c.says);
}

TEST(HandNotation, HandsAndSituationsThatCannotBeGetOneLineAndExitCode2) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"waits", "give a hand"},
        {"waits '123p 456p 789p 11z 23s'", "holds 13 tiles besides 0 melds; it needs 14"},
        {"waits '[555m] 123p 456p 78s 11z'", "holds 10 tiles besides 1 meld; it needs 11"},
        {"score '123p 456p 789p 11z 234s'", "mark the winning tile with '+'"},
        {"score '123p 456p 789p 11z 23s +9s'", "the hand does not win on 9s"},
        {"score '1122p 3344s 5566m 7z +7z'", "the hand does not win on 7z"},
        {"score --seen 3 '123p 456p 789p 1z 444s +1z'", "--seen 3: the hand holds 2 of 1z"},
        {"score --dealer --seat-wind 3 x", "--dealer sits at seat wind 1, not 3"},
        {"score --rob-kong --self-draw x", "--rob-kong wins on another seat's tile"},
        {"score --rob-kong --first-draw x", "give one of --kong-replacement, --rob-kong"},
        {"score --first-draw --ready x", "--first-draw wins before the seat could declare"},
        {"score --self-draw --discarder-wind 3 x", "a self-drawn win has no --discarder-wind"},
        {"score --kong-replacement 1 --discarder-wind 3 x", "a self-drawn win has no"},
        {"score --discarder-wind 2 x", "--discarder-wind is the winner's own seat wind"},
        {"score --kong-replacement 3 x", "--kong-replacement 3 is out of range (1 to 2)"},
        {"score --kong-replacement 1 '123p 456p 789p 11z 23s +4s'",
         "--kong-replacement 1 needs a kong in the hand, which holds 0"},
        {"score --kong-replacement 2 '(1111s) 123p 456p 789p 5z +5z'",
         "--kong-replacement 2 needs two kongs in the hand, which holds 1"},
        {"score --last-tile --kong-replacement 1 '(1111s) 123p 456p 789p 5z +5z'",
         "--last-tile: a kong's replacement is never the wall's last tile"},
        {"score --first-draw '[555m] 123p 456p 789p 5z +5z'",
         "--first-draw: the seat has claimed nothing before its first draw"},
        {"score --first-draw --discarder-wind 3 x", "--first-draw wins on the seat's own draw"},
        {"score --rob-kong '123p 456p 789p 11z 44s +4s'",
         "--rob-kong: the robbed kong shows three copies of 4s, so the hand holds one, not 3"},
        {"score --rob-kong --seen 1 '123p 456p 789p 11z 23s +4s'",
         "--seen 1: the robbed kong shows the other three copies of 4s"},
        {"score --mode 10 x", "--mode 10 is out of range (1 to 9)"},
        {"waits --colour 3 x", "unknown flag --colour"},
    };
    for (const auto& c : cases) expectRefused(c.args, c.says);
}

TEST(HandNotation, AHandSpreadOverArgumentsReadsAsOne) {
    const Json quoted = runJson("waits '111234678p 34s 55m 9m'");
    const Json spread = runJson("waits 111234678p 34s 55m 9m");
    EXPECT_EQ(quoted, spread);
}

TEST(HandCommands, HelpDocumentsTheFlagsAndTheNotation) {
    const ToolRun score = hkmj("score --help");
    EXPECT_EQ(score.exitCode, 0);
    for (const char* flag : {"--self-draw", "--seat-wind", "--dealer", "--discarder-wind", "--wind",
                             "--last-tile", "--kong-replacement", "--rob-kong", "--first-draw",
                             "--ready", "--seen", "(1111s)", "+4p"})
        EXPECT_NE(score.out.find(flag), std::string::npos) << flag;
    const ToolRun waits = hkmj("waits --help");
    EXPECT_EQ(waits.exitCode, 0);
    EXPECT_NE(waits.out.find("waits [--mode M] [--json] [--seen TILES] HAND"), std::string::npos)
        << waits.out;
    EXPECT_NE(waits.out.find("waits --batch"), std::string::npos) << waits.out;
    EXPECT_NE(score.out.find("score --batch"), std::string::npos) << score.out;
}

}  // namespace
