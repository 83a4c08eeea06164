#pragma once

#include <vector>

namespace hk {

// One integer grid of a pattern table: each row is one way to read a run of tiles of one kind,
// left to right in ascending tile order, one value per group.
using PatternGrid = std::vector<std::vector<int>>;

// Group codes of the ready-pattern table `precomplete`.
constexpr int kReadNothing = 0;
constexpr int kReadSingle = 1;
constexpr int kReadPartialRun = 2;  // two tiles of one suit one or two numbers apart
constexpr int kReadPair = 3;
constexpr int kReadChow = 4;
constexpr int kReadPong = 5;

// Group codes of the complete-pattern table `checkarray`; -1 marks "no way".
constexpr int kSetPair = 1;
constexpr int kSetPong = 2;
constexpr int kSetChow = 3;

// `precomplete`: 14 grids; entry n (0..13) lists the readings of n tiles of one kind that leave
// the hand one tile short of complete. The first fitting row decides a part's type, so the row
// order is part of the rules.
std::vector<PatternGrid> buildPrecomplete();

// `checkarray`: 15 grids; entry n (0..14) lists the readings of n tiles of one suit as complete
// groups: every sequence of (n+1)/3 codes with one pair when n mod 3 is 2 and none when it is 0,
// in ascending order (entry 14 by fewest chows first). Other entries hold the single row (-1).
std::vector<PatternGrid> buildCheckArray();

// Both tables, built once for the whole program and never changed.
const std::vector<PatternGrid>& precompleteTable();
const std::vector<PatternGrid>& checkArrayTable();

}  // namespace hk
