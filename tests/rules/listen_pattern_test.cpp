/*
 * Pins the contents and order of the ready-pattern table, where entry n holds the ways to read n
 * tiles as groups and each row is one reading. The first test builds a table with buildPrecomplete
 * and checks each entry's size, its end rows, the tiles its rows read and that no row repeats; the
 * second checks chosen rows of precompleteTable. Order counts because a part takes the first row
 * that fits, so moving a row can change the reading it gets.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "table/rules/pattern_tables.hpp"

namespace hk {
namespace {

// Tiles a group of the ready-pattern table reads.
int tilesread(int code) {
    // Codes outside the five named groups count as zero tiles, which lets the row {0} of entry 0
    // sum to 0; an unexpected code elsewhere would leave its row short and fail the sum.
    switch (code) {
        case kReadSingle:
            return 1;
        case kReadPartialRun:
        case kReadPair:
            return 2;
        case kReadChow:
        case kReadPong:
            return 3;
        default:
            return 0;
    }
}

TEST(ReadyPatternTable, SizesAndEndRows) {
    struct Entry {
        size_t rows, columns;
        std::vector<int> first, last;
    };
    const std::vector<Entry> expected = {
        {1, 1, {0}, {0}},
        {1, 1, {1}, {1}},
        {2, 1, {2}, {3}},
        {2, 1, {4}, {5}},
        {7, 2, {3, 3}, {1, 5}},
        {8, 2, {5, 3}, {2, 4}},
        {4, 2, {5, 5}, {4, 4}},
        {30, 3, {5, 5, 1}, {2, 3, 4}},
        {24, 3, {5, 5, 3}, {5, 5, 2}},
        {8, 3, {5, 5, 5}, {4, 4, 4}},
        {104, 4, {5, 5, 5, 1}, {2, 3, 4, 4}},
        {64, 4, {5, 5, 5, 3}, {2, 4, 4, 4}},
        {16, 4, {4, 4, 4, 4}, {5, 5, 5, 5}},
        {320, 5, {1, 4, 4, 4, 4}, {5, 5, 5, 2, 3}},
    };
    const std::vector<PatternGrid> table = buildPrecomplete();
    ASSERT_EQ(table.size(), expected.size());
    for (size_t n = 0; n < table.size(); ++n) {
        const PatternGrid& grid = table[n];
        ASSERT_EQ(grid.size(), expected[n].rows) << "entry " << n;
        EXPECT_EQ(grid.front(), expected[n].first) << "entry " << n;
        EXPECT_EQ(grid.back(), expected[n].last) << "entry " << n;
        std::set<std::vector<int>> distinct;
        for (const auto& row : grid) {
            ASSERT_EQ(row.size(), expected[n].columns) << "entry " << n;
            int tiles = 0;
            for (int code : row) tiles += tilesread(code);
            // A row of entry n must use exactly n tiles: {5, 5, 5, 1} in entry 10 reads 3 + 3 + 3
            // + 1.
            EXPECT_EQ(tiles, static_cast<int>(n)) << "entry " << n;
            distinct.insert(row);
        }
        EXPECT_EQ(distinct.size(), grid.size()) << "entry " << n << " repeats a row";
    }
}

TEST(ReadyPatternTable, RowOrderWithinEntries) {
    const std::vector<PatternGrid>& table = precompleteTable();
    EXPECT_EQ(table[4], (PatternGrid{{3, 3}, {3, 2}, {2, 3}, {4, 1}, {1, 4}, {5, 1}, {1, 5}}));
    EXPECT_EQ(table[5],
              (PatternGrid{{5, 3}, {3, 5}, {4, 3}, {3, 4}, {5, 2}, {2, 5}, {4, 2}, {2, 4}}));
    // Rows 80 to 82 of entry 13 start the two-pair readings; 160 to 162 the pair-and-run ones.
    EXPECT_EQ(table[13][79], (std::vector<int>{5, 5, 5, 5, 1}));
    EXPECT_EQ(table[13][80], (std::vector<int>{3, 3, 4, 4, 4}));
    EXPECT_EQ(table[13][160], (std::vector<int>{3, 2, 4, 4, 4}));
    EXPECT_EQ(table[13][161], (std::vector<int>{3, 4, 2, 4, 4}));
    EXPECT_EQ(table[8][12], (std::vector<int>{5, 2, 5}));
}

}  // namespace
}  // namespace hk
