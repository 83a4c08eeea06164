#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/tile_ids.hpp"
#include "table/rules/ai.hpp"

namespace hk {
namespace {

using tileids::dragon;
using tileids::suit;
using tileids::wind;

constexpr int kNoChow = 1000;

struct KeepScoreCase {
    std::string name;
    int poswind, wind;
    std::vector<int> list;
    int expected;
};

TEST(KeepScorePolicy, ThrowsTheTileThatFitsWorst) {
    // clang-format off
    const std::vector<KeepScoreCase> cases = {
        {"one tile", 1, 1, {suit(0, 3)}, 0},
        {"lone other wind before everything",
         1, 1, {suit(0, 0), suit(0, 1), suit(1, 5), wind(2), dragon(0)}, 3},
        {"lone suited tile before a lone seat wind",
         2, 1, {suit(0, 0), suit(0, 2), suit(1, 5), wind(1), dragon(2)}, 2},
        {"lone dragon before the wind that is both",
         1, 1, {suit(0, 0), suit(0, 2), wind(0), dragon(2)}, 3},
        {"same, dragon first", 1, 1, {suit(0, 0), suit(0, 2), dragon(2), wind(0)}, 2},
        {"farthest neighbour goes", 1, 1, {suit(0, 0), suit(0, 1), suit(0, 7)}, 2},
        {"honour pair stays", 1, 1, {suit(0, 0), suit(0, 8), wind(3, 0), wind(3, 1)}, 0},
        {"all equal: the last",
         1, 1, {suit(0, 0, 0), suit(0, 0, 1), suit(1, 4, 0), suit(1, 4, 1)}, 3},
        {"tie without the last: the lowest position",
         1, 1, {suit(0, 0), suit(0, 1), wind(2), suit(2, 0), suit(2, 1), wind(3), dragon(0, 0),
                dragon(0, 1)}, 2},
        {"honours only: a lone wind heading the list is kept", 1, 1, {wind(0), dragon(1)}, 1},
        {"honours only: a plain wind heading the list goes", 1, 1, {wind(2), dragon(1)}, 0},
        {"honours only: a dragon heading the list is kept", 1, 1, {dragon(0), wind(0)}, 1},
        // Unsorted lists: a lone honour at the front keeps its high value against suited tiles
        // that score 45.
        {"front wind that is both: 46", 1, 1, {wind(0), suit(0, 0), suit(0, 5)}, 2},
        {"front dragon: 44", 1, 1, {dragon(0), suit(0, 0), suit(0, 5)}, 0},
        {"front seat wind: 44", 2, 1, {wind(1), suit(0, 0), suit(0, 5)}, 0},
    };
    // clang-format on
    for (const KeepScoreCase& c : cases) {
        EXPECT_EQ(AI1(c.list, {c.poswind, c.wind, kNoChow, {}}), c.expected) << c.name;
    }
}

TEST(KeepScorePolicy, TheFaceJustChowedIsKept) {
    std::vector<std::string> log;
    const DiscardContext afterChow{1, 1, faceIndex(suit(0, 4)),
                                   [&log](const std::string& line) { log.push_back(line); }};
    const std::vector<int> list = {suit(0, 4), suit(1, 0), suit(1, 1)};
    EXPECT_EQ(AI1(list, afterChow), 2);
    EXPECT_EQ(log, std::vector<std::string>{"has same uiid card16"});
    // The next discard clears the protection.
    EXPECT_EQ(AI1(list, {1, 1, kNoChow, {}}), 0);
    // When every tile is protected the last one goes.
    EXPECT_EQ(AI1({suit(0, 4, 0), suit(0, 4, 1)}, afterChow), 1);
}

TEST(KeepScorePolicy, EmptyListHasNoDiscard) { EXPECT_EQ(AI1({}, {1, 1, kNoChow, {}}), -1); }

}  // namespace
}  // namespace hk
