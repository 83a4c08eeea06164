/*
 * Checks how a hand is split into pairs, pongs and chows, stage by stage. A table lists, for each
 * tile count, the part sequences that could use up one suit; one check fits a single sequence to
 * sorted tiles, and a cached search over face counts picks the first that fits. The decomposition
 * uses such picks to turn a hand into rows, which are then copied into a five-row table behind the
 * melds already there. The slow tile walk serves as the reference for the cached search, and a
 * last test covers matching a tile against a list of waits.
 */
#include "table/rules/win_split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/listen_notation.hpp"
#include "table/rules/pattern_tables.hpp"

namespace hk {
namespace {

using notation::tile;
using notation::tiles;
using Rows = std::vector<WinRow>;

// In a row, 1 is a pair, 2 a pong and 3 a chow, and -1 marks a count that cannot be used up. A
// count of 3k has 2^k rows, and 3k+2 has (k+1) times 2^k, since the one pair can stand in any of
// k+1 places: 12 tiles give 16 rows, 11 give 4 x 8 = 32 and 14 give 5 x 16 = 80. The order matters
// as much as the content, because the first fitting row wins.
TEST(CompletePatternTable, RowsByTheirRule) {
    const std::vector<PatternGrid> table = buildCheckArray();
    ASSERT_EQ(table.size(), 15u);
    for (int n : {0, 1, 4, 7, 10, 13}) EXPECT_EQ(table[n], (PatternGrid{{-1}})) << n;
    EXPECT_EQ(table[2], (PatternGrid{{1}}));
    EXPECT_EQ(table[3], (PatternGrid{{2}, {3}}));
    EXPECT_EQ(table[5], (PatternGrid{{1, 2}, {1, 3}, {2, 1}, {3, 1}}));
    EXPECT_EQ(table[6], (PatternGrid{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));
    EXPECT_EQ(table[8], (PatternGrid{{1, 2, 2},
                                     {1, 2, 3},
                                     {1, 3, 2},
                                     {1, 3, 3},
                                     {2, 1, 2},
                                     {2, 1, 3},
                                     {2, 2, 1},
                                     {2, 3, 1},
                                     {3, 1, 2},
                                     {3, 1, 3},
                                     {3, 2, 1},
                                     {3, 3, 1}}));
    EXPECT_EQ(table[9], (PatternGrid{{2, 2, 2},
                                     {2, 2, 3},
                                     {2, 3, 2},
                                     {2, 3, 3},
                                     {3, 2, 2},
                                     {3, 2, 3},
                                     {3, 3, 2},
                                     {3, 3, 3}}));
    struct Ends {
        int n;
        size_t rows;
        // The long grids are pinned by their size, their opening rows and their closing rows
        // instead of being written out in full.
        PatternGrid first, last;
    };
    const std::vector<Ends> ends = {
        {11, 32, {{1, 2, 2, 2}, {1, 2, 2, 3}}, {{3, 3, 2, 1}, {3, 3, 3, 1}}},
        {12, 16, {{2, 2, 2, 2}, {2, 2, 2, 3}}, {{3, 3, 3, 2}, {3, 3, 3, 3}}},
        // Fewest chows first, then in order.
        {14,
         80,
         {{1, 2, 2, 2, 2},
          {2, 1, 2, 2, 2},
          {2, 2, 1, 2, 2},
          {2, 2, 2, 1, 2},
          {2, 2, 2, 2, 1},
          {1, 2, 2, 2, 3},
          {1, 2, 2, 3, 2}},
         {{3, 3, 3, 1, 3}, {3, 3, 3, 3, 1}}},
    };
    for (const Ends& e : ends) {
        const PatternGrid& grid = table[static_cast<size_t>(e.n)];
        ASSERT_EQ(grid.size(), e.rows) << e.n;
        EXPECT_EQ(PatternGrid(grid.begin(), grid.begin() + static_cast<long>(e.first.size())),
                  e.first)
            << e.n;
        EXPECT_EQ(PatternGrid(grid.end() - static_cast<long>(e.last.size()), grid.end()), e.last)
            << e.n;
    }
}

TEST(FittingARow, PairsPongsAndChows) {
    const auto& table = checkArrayTable();
    struct Case {
        std::string suit;
        int row;
        // Zero means the row does not fit. A fit gives 1 when the row's last part is a pair and 2
        // when it is a pong or chow.
        int expected;
    };
    const std::vector<Case> cases = {
        {"11p", 0, 1},     // ends with a pair
        {"123p", 0, 0},    // no pong
        {"123p", 1, 2},    // a chow
        {"33345p", 0, 0},  // 33 then 345 is no pong
        {"33345p", 1, 2},  // 33 and chow 345
        {"11123p", 2, 0},  // pong 111 leaves 23
        {"11123p", 3, 1},  // chow 123 then the pair 11
        {"11234p", 3, 0},  // chow 123 leaves 1 4
        {"11p", 5, 0},     // no such row
    };
    for (const Case& c : cases) {
        // The number of tiles chooses the grid, so the same row number means different parts for
        // different lengths. For five tiles row 3 is {3, 1}, a chow and then a pair; two tiles
        // have just row 0, which puts row 5 past the end.
        const std::vector<int> suit = tiles(c.suit);
        EXPECT_EQ(partialcheck(suit, table[suit.size()], c.row), c.expected)
            << c.suit << " row " << c.row;
    }
    EXPECT_EQ(partialcheck(tiles("1246p"), table[4], 0), 2) << "a (-1) row checks nothing";
}

// The row the decomposition takes by trying `partialcheck` on the sorted tiles row by row.
int firstrowbywalking(const FaceCounts& counts) {
    // Ids are face * 4 + copy, so filling face by face gives a sorted list: counts 0, 0, 3, 1, 1
    // become 8, 9, 10, 12, 16.
    std::vector<int> suit;
    for (int face = 0; face < 9; ++face) {
        for (int copy = 0; copy < counts[face]; ++copy) suit.push_back(face * 4 + copy);
    }
    const auto& table = checkArrayTable();
    // The table ends at 14 tiles, so a longer suit has no grid to walk and gets -1.
    if (suit.size() >= table.size()) return -1;
    const PatternGrid& grid = table[suit.size()];
    for (size_t r = 0; r < grid.size(); ++r) {
        if (partialcheck(suit, grid, static_cast<int>(r)) > 0) return static_cast<int>(r);
    }
    // Zero is returned both when row 0 fits and when nothing does, so the number alone does not
    // prove the suit complete.
    return 0;
}

TEST(FittingARow, CountsAgreeWithWalkingEveryPart) {
    EXPECT_EQ(firstCompleteRow(FaceCounts{0, 0, 3, 1, 1}), 1) << "3 3 3 4 5 reads 33 + 345";
    long checked = 0, mismatches = 0;
    FaceCounts counts{};
    // Visits every way to hold up to 14 tiles in one suit with at most four of a face. The lambda
    // takes itself as a parameter because it has no name to call itself by.
    auto recurse = [&](auto& self, int face, int total) -> void {
        if (face == 9) {
            ++checked;
            const int expected = firstrowbywalking(counts);
            // The second call is answered from the cache the first one filled.
            for (int call = 0; call < 2; ++call) {
                // The mismatch counter moves only when the rows differ, and just the first five
                // are printed, so a broken search does not flood the log.
                if (firstCompleteRow(counts) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << testing::PrintToString(counts) << " call " << call;
            }
            return;
        }
        for (int c = 0; c <= 4 && total + c <= 14; ++c) {
            counts[face] = static_cast<uint8_t>(c);
            self(self, face + 1, total + c);
        }
        counts[face] = 0;
    };
    recurse(recurse, 0, 0);
    // A fixed total shows that the enumeration itself did not shrink, which would let the
    // comparison pass on fewer suits.
    EXPECT_EQ(checked, 405350);
    EXPECT_EQ(mismatches, 0);
}

TEST(Decomposition, CompleteHands) {
    struct Case {
        std::string name;
        std::string hand;  // the winning tile last
        // With 0 the last tile was claimed and the group that takes it is marked open; with 1 it
        // was drawn and no group is.
        int drawthrow;
        Rows expected;
    };
    // A row holds the kind (4 pong, 5 chow, 6 pair), the suit (0 dots, 1 s, 2 m, 3 winds, 4
    // dragons), 1 for concealed or 0 for open, then faces counted from 0 within that suit. The
    // green pair 6z 6z won by a claim is thus {6, 4, 0, 1, 1, 0, 0}. When several groups could
    // hold the claimed tile, the first one in the fitted row is opened.
    const std::vector<Case> cases = {
        {"33345 on a 3: the pair takes the claimed tile",
         "3345p 123456s 111z 3p",
         0,
         {{4, 3, 1, 0, 0, 0, 0},
          {6, 0, 0, 2, 2, 0, 0},
          {5, 0, 1, 2, 3, 4, 0},
          {5, 1, 1, 0, 1, 2, 0},
          {5, 1, 1, 3, 4, 5, 0}}},
        {"self-draw: every group concealed",
         "3345p 123456s 111z 3p",
         1,
         {{4, 3, 1, 0, 0, 0, 0},
          {6, 0, 1, 2, 2, 0, 0},
          {5, 0, 1, 2, 3, 4, 0},
          {5, 1, 1, 0, 1, 2, 0},
          {5, 1, 1, 3, 4, 5, 0}}},
        {"a 5 that ends a chow and pairs: the chow comes first",
         "3455p 123456s 111z 5p",
         0,
         {{4, 3, 1, 0, 0, 0, 0},
          {5, 0, 0, 2, 3, 4, 0},
          {6, 0, 1, 4, 4, 0, 0},
          {5, 1, 1, 0, 1, 2, 0},
          {5, 1, 1, 3, 4, 5, 0}}},
        {"winds, then dragons, then the suits",
         "123p 789m 111z 555z 6z 6z",
         0,
         {{4, 3, 1, 0, 0, 0, 0},
          {4, 4, 1, 0, 0, 0, 0},
          {6, 4, 0, 1, 1, 0, 0},
          {5, 0, 1, 0, 1, 2, 0},
          {5, 2, 1, 6, 7, 8, 0}}},
        {"a middle tile of a chow",
         "123p 456p 789p 11s 13m 2m",
         0,
         {{5, 0, 1, 0, 1, 2, 0},
          {5, 0, 1, 3, 4, 5, 0},
          {5, 0, 1, 6, 7, 8, 0},
          {6, 1, 1, 0, 0, 0, 0},
          {5, 2, 0, 0, 1, 2, 0}}},
        {"one suit of 14: pongs before chows",
         "1112223334445p 5p",
         0,
         {{4, 0, 1, 0, 0, 0, 0},
          {4, 0, 1, 1, 1, 1, 0},
          {4, 0, 1, 2, 2, 2, 0},
          {4, 0, 1, 3, 3, 3, 0},
          {6, 0, 0, 4, 4, 0, 0}}},
        {"after three melds", "67s 77z 8s", 0, {{6, 4, 1, 2, 2, 0, 0}, {5, 1, 0, 5, 6, 7, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assignwinarray(tiles(c.hand), c.drawthrow), c.expected) << c.name;
    }
}

TEST(Decomposition, IncompleteListsStayWithinFiveRows) {
    struct Case {
        std::string name;
        std::vector<int> list;
        size_t rows;
    };
    // Seven groups are cut to five rows. Honours give a row for two or three of a face but none
    // for one or four, and ids outside the 136 ordinary tiles are skipped, so the stray list keeps
    // only the pair 0, 1.
    const std::vector<Case> cases = {
        {"seven honour pairs", tiles("11223344556677z"), 5},
        {"seven honour pongs", tiles("111222333444555z 666777z"), 5},
        {"single and four honours", tiles("1z 2222z"), 0},
        {"a suit no row fits", tiles("12467p"), 0},
        {"a suit of 15", tiles("111122223333444p"), 0},
        {"flowers and stray ids", {136, 143, -5, 500, 0, 1}, 1},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        const Rows rows = assignwinarray(c.list, 0);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        for (const WinRow& row : rows) EXPECT_NE(row[0], 0) << c.name;
    }

    const Rows seven = assignwinarray(tiles("11223344556677z"), 0);
    // Rows before the starting row must survive and the rest are filled from the front of the
    // list: a start of 3 keeps three melds and writes the first two groups to rows 3 and 4. Starts
    // of 5 and 6 lie past the table and must write nothing.
    for (int firstrow = 0; firstrow <= 6; ++firstrow) {
        WinArray table{};
        const WinRow meld{4, 0, 0, 5, 5, 5, 9};
        for (int r = 0; r < firstrow && r < 5; ++r) table[static_cast<size_t>(r)] = meld;
        writeWinRows(table, firstrow, seven);
        for (int r = 0; r < 5; ++r) {
            const WinRow& expected = r < firstrow ? meld : seven[static_cast<size_t>(r - firstrow)];
            EXPECT_EQ(table[static_cast<size_t>(r)], expected) << firstrow << " row " << r;
        }
    }
}

TEST(WinCheck, WaitsCompareFaces) {
    // Waits are faces counted from 1 across the suits, while tiles are ids. The first 2s has id
    // 40, and 40 / 4 + 1 = 11, so it matches whichever copy it is.
    const std::vector<int> waits = {11, 14};
    EXPECT_TRUE(waitsFor(waits, Tile(tile("2s", 0))));
    EXPECT_TRUE(waitsFor(waits, Tile(tile("5s", 3))));
    EXPECT_FALSE(waitsFor(waits, Tile(tile("3s"))));
    EXPECT_FALSE(waitsFor(waits, Tile(11)));  // tile id 11 is a 3 of dots, face 3
    EXPECT_FALSE(waitsFor({}, Tile(tile("2s"))));
}

}  // namespace
}  // namespace hk
