#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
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

// The keep score read plainly, tile by tile: each tile's score, then the lowest, the last tile
// taking a tie it is part of. Log lines as the chowed face's tiles are met.
int plainKeepScore(const std::vector<int>& list, const DiscardContext& context,
                   std::vector<std::string>& log) {
    const auto held = [&list](int kind, int face, size_t except) {
        int copies = 0;
        for (size_t j = 0; j < list.size(); ++j)
            if (j != except && tileKind(list[j]) == kind && tileFace(list[j]) == face) ++copies;
        return copies;
    };
    std::vector<int> scores;
    for (size_t i = 0; i < list.size(); ++i) {
        const int kind = tileKind(list[i]), face = tileFace(list[i]);
        const bool paired = held(kind, face, i) > 0;
        int score = 0;
        if (kind <= 2 && faceIndex(list[i]) == context.cardjustupped) {
            log.push_back("has same uiid card" + std::to_string(list[i]));
            score = 1000;
        } else if (paired) {
            score = 50;
        } else if (kind <= 2) {
            int nearest = 0;
            for (int other = 0; other < 9; ++other)
                if (other != face && held(kind, other, i) > 0 &&
                    (nearest == 0 || std::abs(other - face) < nearest))
                    nearest = std::abs(other - face);
            score = nearest == 0 ? (list.size() > 1 ? 1 : 0) : 50 - nearest;
        } else {
            const bool front = i == 0;
            const bool seat = face + 1 == context.poswind, table = face + 1 == context.wind;
            if (kind == 4 || (seat != table))
                score = front ? 44 : 2;
            else if (seat && table)
                score = front ? 46 : 3;
        }
        scores.push_back(score);
    }
    size_t best = list.size() - 1;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (scores[i] < scores[best]) best = i;
    return static_cast<int>(best);
}

// Random lists of every length, every kind of tile (flowers too), sorted as hands are or in any
// order, after a chow of a face held or not: the same throw and the same log lines as the plain
// reading.
TEST(KeepScorePolicy, ChoosesAsAPlainReadingOfEveryTileWould) {
    std::mt19937 random(15);
    std::vector<int> ids(kTileCount);
    std::iota(ids.begin(), ids.end(), 0);
    for (int round = 0; round < 20000; ++round) {
        std::shuffle(ids.begin(), ids.end(), random);
        // Mostly few kinds, so that pairs, runs and lone tiles of one suit come up often.
        const int span = round % 3 == 0 ? kTileCount : 36 + static_cast<int>(random() % 40);
        const int first = static_cast<int>(random() % (kTileCount - span + 1));
        std::vector<int> list;
        const size_t size = 1 + random() % 14;
        for (int id : ids)
            if (id >= first && id < first + span && list.size() < size) list.push_back(id);
        if (round % 2 == 0) std::sort(list.begin(), list.end() - 1);
        const int chowed = round % 4 == 0 ? 1000 : 1 + static_cast<int>(random() % 34);
        std::vector<std::string> log, plainLog;
        const DiscardContext context{1 + static_cast<int>(random() % 4),
                                     1 + static_cast<int>(random() % 4), chowed,
                                     [&log](const std::string& line) { log.push_back(line); }};
        ASSERT_EQ(AI1(list, context), plainKeepScore(list, context, plainLog)) << round;
        ASSERT_EQ(log, plainLog) << round;
    }
}

TEST(KeepScorePolicy, EmptyListHasNoDiscard) { EXPECT_EQ(AI1({}, {1, 1, kNoChow, {}}), -1); }

}  // namespace
}  // namespace hk
