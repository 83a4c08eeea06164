#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/tile_ids.hpp"
#include "table/rules/ai.hpp"

namespace hk {
namespace {

using tileids::dragon;
using tileids::suit;
using tileids::wind;

constexpr int kUndecided = 10;
const DiscardContext kEastAtEast{1, 1, 1000, {}};

// Faces count from 0, so face 4 is the 5 of the suit. Listing a face twice would repeat one tile
// id; hands with pairs pass the copy number to suit instead.
std::vector<int> suitTiles(int kind, std::vector<int> faces) {
    std::vector<int> tiles;
    for (int face : faces) tiles.push_back(suit(kind, face));
    return tiles;
}

std::vector<int> join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The tile AI2 throws, checked to be a valid position of the hand.
int thrownTile(const std::vector<int>& hand, int& todotype, int p11, int p12) {
    const int at = AI2(hand, todotype, p11, p12, kEastAtEast);
    EXPECT_GE(at, 0);
    EXPECT_LT(at, static_cast<int>(hand.size()));
    // The expectations above do not stop the test, so the range is checked again before indexing.
    return at >= 0 && at < static_cast<int>(hand.size()) ? hand[at] : -1;
}

TEST(SuitCollectingPolicy, FourPairsCollectPairs) {
    // Unsorted on purpose: the answer must index this order.
    const std::vector<int> hand = {suit(2, 6, 0), suit(0, 0, 0), suit(1, 2, 0), suit(0, 4, 0),
                                   wind(2),       suit(2, 6, 1), suit(1, 8),    suit(0, 0, 1),
                                   dragon(1),     suit(1, 2, 1), suit(0, 4, 1), suit(2, 0),
                                   suit(1, 2, 2)};
    int todotype = kUndecided;
    // The repeated faces have 2, 2, 2 and 3 copies; the three of a kind gives one pair, which
    // makes four. Position 4, wind(2), is the first of the single tiles.
    EXPECT_EQ(AI2(hand, todotype, -1, -1, kEastAtEast), 4);
    EXPECT_EQ(todotype, 20);
}

TEST(SuitCollectingPolicy, PairCounting) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        bool pairs;
    };
    // Both hands have ten suited tiles split 3, 3 and 4, so no suit reaches half and pairs alone
    // can decide. Three of a kind gives 2 + 1 = 3 pairs, too few; four of a kind gives 2 + 2 = 4,
    // enough.
    const std::vector<Case> cases = {
        {"two pairs and three of a kind",
         join({{suit(0, 0, 0), suit(0, 0, 1), suit(1, 1, 0), suit(1, 1, 1)},
               {suit(2, 2, 0), suit(2, 2, 1), suit(2, 2, 2)},
               {suit(0, 5), suit(1, 7), suit(2, 8), wind(0), wind(1), dragon(2)}}),
         false},
        {"two pairs and four of a kind",
         join({{suit(0, 0, 0), suit(0, 0, 1), suit(1, 1, 0), suit(1, 1, 1)},
               {suit(2, 2, 0), suit(2, 2, 1), suit(2, 2, 2), suit(2, 2, 3)},
               {suit(0, 5), suit(1, 7), wind(0), wind(1), dragon(2)}}),
         true},
    };
    for (const Case& c : cases) {
        int todotype = kUndecided;
        AI2(c.hand, todotype, -1, -1, kEastAtEast);
        EXPECT_EQ(todotype == 20, c.pairs) << c.name;
    }
}

TEST(SuitCollectingPolicy, HalfTheSuitedTilesDecideTheSuit) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        int todotype;
        int thrown;
    };
    // Honours stay out of the total: with the wind set aside, 6 of 12 is already half. When two
    // suits both hold half, the lower one is kept.
    const std::vector<Case> cases = {
        {"7 of 13 in suit 1",
         join({suitTiles(0, {0, 3, 6}), suitTiles(1, {0, 1, 2, 3, 5, 7, 8}),
               suitTiles(2, {1, 4, 7})}),
         1, suit(0, 0)},
        {"exactly half in suit 2",
         join({suitTiles(0, {0, 4, 8}),
               suitTiles(1, {2, 5, 7}),
               suitTiles(2, {0, 1, 3, 4, 6, 8}),
               {wind(3)}}),
         2, suit(0, 0)},
        {"half in suit 0 and half in suit 1",
         join({suitTiles(0, {0, 1, 3, 4, 6, 8}), suitTiles(1, {0, 1, 3, 4, 6, 8}), {wind(3)}}), 0,
         suit(1, 0)},
    };
    for (const Case& c : cases) {
        // In the first row this moves suit(0, 0) to the last position and puts an off-suit tile of
        // suit 2 first, yet suit(0, 0) is still expected: the turn that makes the decision takes
        // off-suit tiles in sorted order.
        std::vector<int> hand = c.hand;
        std::reverse(hand.begin(), hand.end());  // the decision sorts its own copy
        int todotype = kUndecided;
        EXPECT_EQ(thrownTile(hand, todotype, -1, -1), c.thrown) << c.name;
        EXPECT_EQ(todotype, c.todotype) << c.name;
    }
}

// Suit scores 45, 41, 45; no suit holds half the suited tiles and there are no pairs.
std::vector<int> undecidedHand() {
    return join({suitTiles(0, {0, 1, 2, 4}),
                 suitTiles(1, {0, 3, 6, 8}),
                 suitTiles(2, {1, 2, 3, 5}),
                 {wind(3)}});
}

TEST(SuitCollectingPolicy, UndecidedSeatThrowsFromTheSuitsItLeansAway) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        int p11;
        int thrown;
    };
    // Suit scores 45, 34, 45.
    const std::vector<int> tiedOuter = join({suitTiles(0, {0, 1, 2, 4}),
                                             suitTiles(1, {0, 1, 2}),
                                             suitTiles(2, {1, 2, 3, 5}),
                                             {wind(3), dragon(0)}});
    // Suit scores 34, 45, 45.
    const std::vector<int> tiedHigh = join({suitTiles(0, {0, 1, 2}),
                                            suitTiles(1, {0, 1, 2, 4}),
                                            suitTiles(2, {1, 2, 3, 5}),
                                            {wind(3), dragon(0)}});
    const std::vector<Case> cases = {
        // Suit 2 wins the tie with suit 0; keep-score over suits 0 and 1 picks the lone 1.
        {"human has shown nothing", undecidedHand(), -1, suit(1, 0)},
        // The human throws suit 1, so it is worth 15 more and kept; suits 0 and 2 give way.
        {"human has thrown suit 1", undecidedHand(), 1, suit(2, 5)},
        // Suits 1 and 2 tie: suit 2 is kept, and the 5 of suit 1 fits worst.
        {"tie between suits 1 and 2", tiedHigh, -1, suit(1, 4)},
        // Suits 0 and 2 tie: suit 2 is kept, and the 5 of suit 0 fits worst.
        {"tie between suits 0 and 2", tiedOuter, -1, suit(0, 4)},
    };
    for (const Case& c : cases) {
        int todotype = kUndecided;
        EXPECT_EQ(thrownTile(c.hand, todotype, c.p11, -1), c.thrown) << c.name;
        EXPECT_EQ(todotype, kUndecided) << c.name;
    }
}

TEST(SuitCollectingPolicy, TwoSuitsThrownByTheHumanDecide) {
    struct Case {
        int p11, p12;
        int todotype;
        int thrown;
    };
    const std::vector<Case> cases = {
        {0, 1, 0, suit(1, 0)},  // 45 beats 41
        {1, 0, 0, suit(1, 0)},  // 41 loses, and the one-suit bonus does not apply
        {0, 2, 2, suit(0, 0)},  // a tie goes to the second suit
    };
    for (const Case& c : cases) {
        int todotype = kUndecided;
        EXPECT_EQ(thrownTile(undecidedHand(), todotype, c.p11, c.p12), c.thrown)
            << c.p11 << "," << c.p12;
        EXPECT_EQ(todotype, c.todotype) << c.p11 << "," << c.p12;
    }
}

TEST(SuitCollectingPolicy, DecidedSeatThrowsOffSuitTilesInHandOrder) {
    struct Case {
        std::string name;
        int todotype;
        std::vector<int> hand;
        int expected;
    };
    // Positions follow the order given, unlike on the turn that makes the decision: in the first
    // row suit(0, 5) goes before suit(0, 1), though the latter is the lower face.
    const std::vector<Case> cases = {
        {"first off-suit tile, the drawn one last",
         1,
         {suit(0, 5), suit(1, 0), suit(1, 1), suit(2, 0), wind(0), suit(0, 1)},
         0},
        {"the other off suit next",
         1,
         {suit(1, 0), suit(1, 1), suit(2, 3), wind(0), suit(2, 0)},
         2},
        {"only the kept suit and honours: keep-score decides",
         1,
         {suit(1, 0), suit(1, 1), suit(1, 2), wind(0), dragon(0), suit(1, 5)},
         4},
        {"collecting pairs: keep-score over the hand",
         20,
         {suit(0, 0, 0), suit(0, 0, 1), wind(2), suit(1, 4, 0), suit(1, 4, 1)},
         2},
    };
    for (const Case& c : cases) {
        int todotype = c.todotype;
        EXPECT_EQ(AI2(c.hand, todotype, 0, 2, kEastAtEast), c.expected) << c.name;
        EXPECT_EQ(todotype, c.todotype) << c.name;
    }
}

TEST(SuitCollectingPolicy, UndecidedHandWithoutSuitsUsesKeepScore) {
    const std::vector<int> hand = {dragon(2), wind(3), wind(1), dragon(0), wind(0)};
    int todotype = kUndecided;
    EXPECT_EQ(AI2(hand, todotype, -1, -1, kEastAtEast), 2);
    EXPECT_EQ(todotype, kUndecided);
}

}  // namespace
}  // namespace hk
