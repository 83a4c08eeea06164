/*
 * Checks what a seat reports about its own tiles: flowers held or just drawn, and the pongs, chows
 * and kongs it could make. Each test fills a player's hand, and for added kongs its melds too,
 * then compares the returned values with fixed ones. Apart from the flower flags and the copy
 * count, the answers are positions in handlist or openlist with -1 for none, so the order of the
 * tiles in a test hand is part of the case. The last tile of the hand stands for the drawn one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/tile_ids.hpp"
#include "table/rules/player.hpp"

namespace hk {
namespace {

// Tile ids by face: copy 0..3 of a suit number (face 0..8), a wind (0..3) or a dragon (0..2).
using tileids::dragon;
using tileids::suit;
using tileids::wind;

// Only the hand is filled in; a test that needs melds has to set openlist and winarray itself, row
// for row.
player seatWith(std::vector<int> hand) {
    player seat{Seat(2)};
    seat.handlist = std::move(hand);
    return seat;
}

TEST(PlayerFlowers, AnyFlowerAndDrawnFlower) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        int any, drawn;
    };
    // Ids 135 and 136 sit on either side of the boundary between ordinary tiles and flowers. The
    // last case separates the two checks: flower 143 lies first, so the hand holds a flower but
    // did not just draw one.
    const std::vector<Case> cases = {
        {"empty hand", {}, 0, 0},
        {"no flower", {0, 50, 135}, 0, 0},
        {"flower drawn last", {0, 50, 136}, 1, 1},
        {"flower kept first", {143, 0, 50}, 1, 0},
    };
    for (const Case& c : cases) {
        const player seat = seatWith(c.hand);
        EXPECT_EQ(seat.checkflower(), c.any) << c.name;
        EXPECT_EQ(seat.checkdrawflower(), c.drawn) << c.name;
    }
}

TEST(PlayerClaims, KongAndPongPositions) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        int acard, steel, col, copies;
    };
    // The claimed tile is copy 3 of its face, leaving copies 0 to 2 free for the hands without
    // repeating an id.
    const int five = suit(1, 4, 3);
    // The positions found are those of the first tile of three (steel) or two (col) adjacent
    // copies, so copies scattered through the hand give -1 while the count still finds all 3. A
    // hand of just two tiles gives no pong even when both match. Each flower id is a face of its
    // own: 136 to 138 do not match 139.
    const std::vector<Case> cases = {
        {"three at the start",
         {suit(1, 4, 0), suit(1, 4, 1), suit(1, 4, 2), suit(2, 0)},
         five,
         0,
         0,
         3},
        {"three at the end",
         {suit(0, 0), suit(0, 1), suit(1, 4, 0), suit(1, 4, 1), suit(1, 4, 2)},
         five,
         2,
         2,
         3},
        {"pair at the end", {suit(0, 0), suit(0, 1), suit(1, 4, 0), suit(1, 4, 1)}, five, -1, 2, 2},
        {"same number, other suit",
         {suit(0, 4, 0), suit(0, 4, 1), suit(0, 4, 2), 0},
         five,
         -1,
         -1,
         0},
        {"two tiles are never enough", {suit(1, 4, 0), suit(1, 4, 1)}, five, -1, -1, 2},
        {"exactly three tiles", {suit(1, 4, 0), suit(1, 4, 1), suit(1, 4, 2)}, five, 0, 0, 3},
        {"honour pair", {wind(2, 0), wind(2, 1), dragon(0)}, wind(2, 2), -1, 0, 2},
        {"flowers never match", {136, 137, 138}, 139, -1, -1, 0},
        {"a flower is its only copy", {136, 137, 139, 139}, 139, -1, 2, 2},
        {"copies apart",
         {suit(1, 4, 0), suit(0, 0), suit(1, 4, 1), suit(0, 1), suit(1, 4, 2)},
         five,
         -1,
         -1,
         3},
    };
    for (const Case& c : cases) {
        const player seat = seatWith(c.hand);
        EXPECT_EQ(seat.checksteel(Tile(c.acard)), c.steel) << c.name;
        EXPECT_EQ(seat.checkcol(Tile(c.acard)), c.col) << c.name;
        EXPECT_EQ(seat.copiesOf(Tile(c.acard)), c.copies) << c.name;
    }
}

// The count reads four tiles at a time and the last one to three again with the counted ones
// masked off: every hand size and every position of the copies must count each tile once.
TEST(PlayerClaims, CopiesCountedAtEveryPositionAndHandSize) {
    const int face = 13;  // suit 1, number 5
    for (size_t size = 0; size <= 17; ++size) {
        for (size_t first = 0; first < size; ++first) {
            for (size_t second = first; second < size; ++second) {
                // Other faces everywhere, a copy of the face at `first` and at `second`.
                std::vector<int> hand;
                // The filler cycles through faces 0 to 8 of suit 0, so it can never be mistaken
                // for face 13. Its ids repeat from the tenth tile on, which does not matter to a
                // count of another face.
                for (size_t k = 0; k < size; ++k) hand.push_back(static_cast<int>(4 * (k % 9)));
                hand[first] = 4 * face;
                hand[second] = 4 * face + 1;
                // When both positions are equal the second write replaces the first, leaving one
                // copy in the hand.
                const int expected = first == second ? 1 : 2;
                EXPECT_EQ(seatWith(hand).copiesOf(Tile(4 * face + 3)), expected)
                    << "size " << size << ", copies at " << first << " and " << second;
            }
        }
    }
}

TEST(PlayerClaims, ChowOptions) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        int acard;
        std::array<int, 7> expected;
    };
    // Entry 0 is the number of chows; three fixed pairs of hand positions follow, for the two
    // tiles below, one on each side, and the two above. With 3 4 6 7 at positions 0 to 3, a
    // claimed 5 gives 0 1, 1 2 and 2 3. A missing chow leaves its own pair at -1 and the later
    // pairs do not move up, as the claimed 1 shows: its only chow sits in entries 5 and 6.
    const std::vector<Case> cases = {
        {"3 4 6 7 around a 5",
         {suit(0, 2), suit(0, 3), suit(0, 5), suit(0, 6)},
         suit(0, 4, 1),
         {3, 0, 1, 1, 2, 2, 3}},
        {"the last copy of a neighbour counts",
         {suit(0, 2, 0), suit(0, 2, 1), suit(0, 3, 0), suit(0, 3, 1), suit(0, 5, 0), suit(0, 5, 1)},
         suit(0, 4),
         {2, 1, 3, 3, 5, -1, -1}},
        {"a 1 takes only 2 3",
         {suit(2, 1), suit(2, 2), suit(2, 8)},
         suit(2, 0),
         {1, -1, -1, -1, -1, 0, 1}},
        {"a 9 takes only 7 8",
         {suit(2, 0), suit(2, 6), suit(2, 7)},
         suit(2, 8),
         {1, 1, 2, -1, -1, -1, -1}},
        {"neighbours of another suit",
         {suit(1, 2), suit(1, 3), suit(2, 5)},
         suit(0, 4),
         {0, -1, -1, -1, -1, -1, -1}},
        {"honours have no chow",
         {wind(0), wind(1), wind(2)},
         wind(1, 1),
         {0, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seatWith(c.hand).checkup(Tile(c.acard)), c.expected) << c.name;
}

TEST(PlayerClaims, ConcealedKongOptions) {
    struct Case {
        std::string name;
        std::vector<int> hand;
        std::array<int, 7> head;  // entries 0 to 6 of the result
    };
    // Ten filler tiles without three of a face.
    const std::vector<int> filler = {suit(0, 0), suit(0, 1), suit(0, 2), suit(0, 3), suit(0, 5),
                                     suit(1, 0), suit(1, 1), suit(1, 2), suit(1, 3), suit(1, 5)};
    // The filler always lies between front and back, so a back group starts at front's size plus
    // 10.
    auto with = [&filler](std::vector<int> front, std::vector<int> back) {
        std::vector<int> hand = std::move(front);
        hand.insert(hand.end(), filler.begin(), filler.end());
        hand.insert(hand.end(), back.begin(), back.end());
        return hand;
    };
    // After the count in entry 0, each option takes two entries: 0 for four adjacent copies or 1
    // for three adjacent copies completed by the drawn tile, then the position of the first copy.
    // Four dragons at positions 10 to 13 also fit the second form, yet must be reported once, as 0
    // and 10.
    const std::vector<Case> cases = {
        {"nothing",
         with({suit(2, 0)}, {suit(2, 1), suit(2, 2), suit(2, 3)}),
         {0, -1, -1, -1, -1, -1, -1}},
        {"four in a row at the start",
         with({suit(2, 0, 0), suit(2, 0, 1), suit(2, 0, 2), suit(2, 0, 3)}, {}),
         {1, 0, 0, -1, -1, -1, -1}},
        {"four in a row at the end",
         with({}, {dragon(1, 0), dragon(1, 1), dragon(1, 2), dragon(1, 3)}),
         {1, 0, 10, -1, -1, -1, -1}},
        {"three and the drawn fourth",
         with({suit(2, 0, 0), suit(2, 0, 1), suit(2, 0, 2)}, {suit(2, 0, 3)}),
         {1, 1, 0, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.hand.size(), 14u) << c.name;
        const std::array<int, 9> found = seatWith(c.hand).checkdasteel();
        for (int e = 0; e < 7; ++e) EXPECT_EQ(found[e], c.head[e]) << c.name << " entry " << e;
        // With no melds on the table there is no pong to extend, so the added-kong entry stays -1.
        EXPECT_EQ(found[7], -1) << c.name;
    }
}

TEST(PlayerClaims, ThreeConcealedKongsFillTheOptions) {
    std::vector<int> hand;
    for (int face : {0, 3, 6}) {
        for (int copy = 0; copy < 4; ++copy) hand.push_back(suit(0, face, copy));
    }
    hand.push_back(wind(0));
    hand.push_back(wind(1));
    const std::array<int, 9> found = seatWith(hand).checkdasteel();
    // Kongs starting at 0, 4 and 8 use up entries 1 to 6, and the last two entries, kept for an
    // added kong, must not be overwritten.
    EXPECT_EQ(found, (std::array<int, 9>{3, 0, 0, 0, 4, 0, 8, -1, -1}));
}

TEST(PlayerClaims, AddedKongExtendsTheLastMatchingPong) {
    player seat{Seat(3)};
    // Melds: a pong of wind 3, a chow 4-5-6 of suit 1, a pong of suit-1 fives.
    seat.openlist = {{wind(2, 0), wind(2, 1), wind(2, 2)},
                     {suit(1, 3, 0), suit(1, 4, 0), suit(1, 5, 0)},
                     {suit(1, 4, 1), suit(1, 4, 2), suit(1, 4, 3)}};
    // Each winarray row describes the meld at the same index of openlist: entry 0 is its type, 4
    // for a pong and 5 for a chow, entry 1 its kind, and entries 3 to 5 its faces within that
    // kind.
    seat.winarray[0] = {4, 3, 0, 2, 2, 2, 0};
    seat.winarray[1] = {5, 1, 0, 3, 4, 5, 0};
    seat.winarray[2] = {4, 1, 0, 4, 4, 4, 0};
    // A row beyond the melds is stale and must not be read.
    seat.winarray[3] = {4, 0, 0, 0, 0, 0, 0};
    // The hand matches the pong of winds, the chow's first face and the stale row, not the fives.
    seat.handlist = {suit(0, 0), suit(1, 3, 1), suit(1, 3, 2), wind(2, 3)};
    std::array<int, 9> found = seat.checkdasteel();
    // An added kong is not counted in entry 0. It is given by entry 7, the meld's index, and entry
    // 8, the position of the matching tile in the hand, here the wind at 3.
    EXPECT_EQ(found[0], 0);
    EXPECT_EQ(found[7], 0);
    EXPECT_EQ(found[8], 3);

    // Two pongs that the hand can extend: the later one is offered.
    seat.openlist[1] = {suit(2, 0, 0), suit(2, 0, 1), suit(2, 0, 2)};
    seat.winarray[1] = {4, 2, 0, 0, 0, 0, 0};
    seat.handlist = {suit(0, 0), suit(2, 0, 3), wind(2, 3)};
    found = seat.checkdasteel();
    // The hand still holds the tile that the stale row 3 describes, so reading past the melds
    // would give 3 here instead of 1.
    EXPECT_EQ(found[7], 1);
    EXPECT_EQ(found[8], 1);

    // Added kongs (type 2) are no longer pongs.
    for (int m = 0; m < 3; ++m) seat.winarray[m][0] = 2;
    // Hand and melds are the ones that matched just above, so the type entry alone must rule them
    // out.
    EXPECT_EQ(seat.checkdasteel()[7], -1);
}

}  // namespace
}  // namespace hk
