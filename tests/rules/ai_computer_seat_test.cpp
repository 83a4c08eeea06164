/*
 * Checks what a computer seat decides under each rule set: the tile it throws, the discards it
 * considers claiming, when it looks for its own kongs and which chow it takes. Each test sets the
 * fields of a player by hand and calls the rule functions directly, without a table.
 * RecordingRange stands in for the random source, so a throw by policy can be told from a random
 * one. computerDiscard also changes the seat it is given, so the order of calls on one seat
 * matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/tile_ids.hpp"
#include "table/rules/ai.hpp"
#include "table/rules/claim_rules.hpp"

namespace hk {
namespace {

using tileids::dragon;
using tileids::suit;
using tileids::wind;

// Records every request for a random number and answers the highest allowed value.
struct RecordingRange {
    std::vector<std::pair<int, int>> calls;
    RandomRange range() {
        // The function holds a pointer to this object, which must therefore stay in place for as
        // long as the function is used.
        return [this](int lo, int hi) {
            calls.push_back({lo, hi});
            return hi - 1;
        };
    }
};

// 7 of 13 suited tiles in suit 1: AI2 settles on suit 1 and throws the lone 1 of suit 0,
// while AI1 throws the 9 of suit 2, the farthest from its neighbours.
player seatWithLeaningHand() {
    player seat{Seat(3)};
    seat.poswind = 2;
    // The tests expect positions in this list, not tile ids: 0 is the lone 1 of suit 0 and 12 is
    // the 9 of suit 2.
    seat.handlist = {suit(0, 0), suit(0, 3), suit(0, 6), suit(1, 0), suit(1, 1),
                     suit(1, 2), suit(1, 3), suit(1, 5), suit(1, 7), suit(1, 8),
                     suit(2, 1), suit(2, 4), suit(2, 8)};
    return seat;
}

TEST(ComputerDiscard, PolicyFollowsTheRuleSet) {
    struct Case {
        int hkorgd;
        int position;
        int todotype;
    };
    const std::vector<Case> cases = {{1, 12, 10}, {3, 12, 10}, {2, 0, 1}, {5, 0, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        player seat = seatWithLeaningHand();
        RecordingRange random;
        EXPECT_EQ(computerDiscard(seat, RuleSet(c.hkorgd), -1, -1, Wind(1), 1000, random.range()),
                  c.position)
            << c.hkorgd;
        EXPECT_EQ(seat.todotype, c.todotype) << c.hkorgd;
        EXPECT_TRUE(random.calls.empty()) << c.hkorgd;
    }
}

TEST(ComputerDiscard, BadHandThrowsRandomlyOnceAndNeverTheLastTile) {
    player seat = seatWithLeaningHand();
    seat.aistate = 10;
    RecordingRange random;
    EXPECT_EQ(computerDiscard(seat, RuleSet(1), -1, -1, Wind(1), 1000, random.range()), 11);
    ASSERT_EQ(random.calls.size(), 1u);
    // The upper bound is exclusive. For 13 tiles the request is 0 to 12, so the highest answer is
    // 11 and the last tile, at 12, cannot be drawn.
    EXPECT_EQ(random.calls[0], (std::pair<int, int>{0, 12}));
    // The random throw puts the state back to 1, which is what brings the next call on this seat
    // back to the policy.
    EXPECT_EQ(seat.aistate, 1);
    // The following discard is the policy's again, without randomness.
    EXPECT_EQ(computerDiscard(seat, RuleSet(2), -1, -1, Wind(1), 1000, random.range()), 0);
    EXPECT_EQ(random.calls.size(), 1u);
}

TEST(ComputerDiscard, OtherStatesThrowNothing) {
    player seat = seatWithLeaningHand();
    seat.aistate = 7;
    RecordingRange random;
    EXPECT_EQ(computerDiscard(seat, RuleSet(1), -1, -1, Wind(1), 1000, random.range()), -1);
    EXPECT_TRUE(random.calls.empty());
    seat.aistate = 1;
    // State 1 throws by policy, so here it is the empty hand alone that gives -1.
    seat.handlist.clear();
    EXPECT_EQ(computerDiscard(seat, RuleSet(1), -1, -1, Wind(1), 1000, random.range()), -1);
}

TEST(ComputerClaims, WhichDiscardsAreConsidered) {
    struct Case {
        int hkorgd, todotype, listenind, discard;
        bool kongOrPong, chow;
    };
    const std::vector<Case> cases = {
        {1, 10, 0, suit(0, 4), true, true},   {3, 20, 0, wind(0), true, true},
        {1, 10, 3, suit(0, 4), false, false}, {2, 10, 0, wind(0), true, false},
        {2, 10, 0, suit(0, 4), false, false}, {2, 20, 0, suit(1, 4), true, false},
        {2, 1, 0, suit(1, 4), true, true},    {2, 1, 0, suit(0, 4), false, false},
        {4, 0, 0, dragon(1), true, true},     {5, 2, 3, suit(2, 4), false, false},
        {0, 10, 0, suit(0, 0), false, false},
    };
    for (const Case& c : cases) {
        player seat{Seat(2)};
        seat.todotype = c.todotype;
        seat.listenind = c.listenind;
        const std::string label = std::to_string(c.hkorgd) + "/" + std::to_string(c.todotype) +
                                  "/" + std::to_string(c.listenind) + "/" +
                                  std::to_string(c.discard);
        EXPECT_EQ(considersKongOrPong(seat, RuleSet(c.hkorgd), Tile(c.discard)), c.kongOrPong)
            << label;
        EXPECT_EQ(considersChow(seat, RuleSet(c.hkorgd), Tile(c.discard)), c.chow) << label;
    }
}

TEST(ComputerClaims, WhenOwnKongsAreLookedFor) {
    struct Case {
        int hkorgd, fanrequired, todotype;
        bool looks;
    };
    const std::vector<Case> cases = {
        {1, 0, 10, true}, {3, 3, 10, true}, {2, 0, 1, false},  {2, 3, 10, false},
        {2, 3, 1, true},  {4, 5, 20, true}, {4, 0, 20, false},
    };
    for (const Case& c : cases) {
        player seat{Seat(4)};
        seat.todotype = c.todotype;
        EXPECT_EQ(looksForOwnKongs(seat, RuleSet(c.hkorgd), c.fanrequired), c.looks)
            << c.hkorgd << "/" << c.fanrequired << "/" << c.todotype;
    }
}

TEST(ComputerClaims, FirstChowOptionInOptionOrder) {
    using Choice = std::optional<std::pair<int, int>>;
    // The first number tells how many options there are and three pairs follow, with -1 filling an
    // unused pair. The first pair in use wins, so {1, -1, -1, 1, 3, -1, -1} gives {1, 3}, and a
    // row without options gives nothing.
    EXPECT_EQ(firstChowOption({3, 0, 1, 1, 2, 2, 3}), (Choice{{0, 1}}));
    EXPECT_EQ(firstChowOption({1, -1, -1, 1, 3, -1, -1}), (Choice{{1, 3}}));
    EXPECT_EQ(firstChowOption({1, -1, -1, -1, -1, 4, 5}), (Choice{{4, 5}}));
    EXPECT_EQ(firstChowOption({0, -1, -1, -1, -1, -1, -1}), Choice{});
}

}  // namespace
}  // namespace hk
