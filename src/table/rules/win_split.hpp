#pragma once

#include <array>
#include <span>
#include <vector>

#include "table/rules/face_counts.hpp"
#include "table/rules/pattern_tables.hpp"
#include "table/rules/player.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// Group types in column 0 of a `winarray` row; 0 marks an unused row.
constexpr int kGroupConcealedKong = code(GroupKind::concealedKong);
constexpr int kGroupAddedKong = code(GroupKind::addedKong);
constexpr int kGroupExposedKong = code(GroupKind::exposedKong);
constexpr int kGroupPong = code(GroupKind::pong);
constexpr int kGroupChow = code(GroupKind::chow);
constexpr int kGroupPair = code(GroupKind::pair);

// `partialcheck(ptemplist, checkarr, x)`: whether the tiles of `ptemplist` (one suit, ascending)
// group completely by row `x` of `checkarr`: 0 if not (or there is no row x), 1 if they do and the
// row ends with a pair, 2 if they do otherwise. Values other than 1, 2, 3 in the row read nothing.
int partialcheck(const std::vector<int>& ptemplist, const PatternGrid& checkarr, int x);

// The row of entry n (n = the tiles counted) of the complete-pattern table that the
// decomposition uses for one suit: the first row for which `partialcheck` of the suit's tiles in
// ascending order is above 0, else row 0. -1 for more than 14 tiles, which no entry covers.
int firstCompleteRow(const FaceCounts& counts);

// `assignwinarray(winlist, drawthrow)`: the concealed groups of `winlist` (tile ids, ascending but
// for its last element, the winning tile), as `winarray` rows in the order winds, dragons, suit 0,
// suit 1, suit 2. With `drawthrow` 1 (self-draw) every row is concealed; otherwise the first row
// that holds the winning tile's face has concealed flag 0. A list that is not a complete hand
// gives only the groups found, never more than five; tiles outside 0..135 are ignored.
std::vector<WinRow> assignwinarray(const std::vector<int>& winlist, int drawthrow);

// Writes `rows` into `winarray` from row `firstrow` on (the number of open melds), dropping any
// that would fall past the last row.
void writeWinRows(WinArray& winarray, int firstrow, std::span<const WinRow> rows);

// Whether the concealed tiles `tiles` (the winning tile among them, 14 less 3 per meld) make a
// winning hand at rule set `rules`: four sets and a pair less one set per meld, or, of 14 tiles,
// thirteen orphans, and where seven pairs are played seven pairs (four of a face count as two)
// or unrelated tiles.
bool completeHand(std::span<const int> tiles, RuleSet rules);

// Whether seat `seat` holds a winning hand with `tile`: its concealed tiles, `tile` added unless
// the seat already holds it, make a winning hand. A win is offered only then.
bool completesWin(const player& seat, Tile tile, RuleSet rules);

// One way of reading a winning hand: its kind (a ready-hand code) and, for an ordinary hand, its
// concealed groups as `winarray` rows (at most five, held in place: a win is read in every way).
struct WinReading {
    int splisten = 0;
    std::array<WinRow, 5> rows{};
    size_t rowcount = 0;

    std::span<const WinRow> groups() const { return {rows.data(), rowcount}; }
};

// Every reading of the winning list `winlist` (as for `assignwinarray`), in the order that
// settles ties: thirteen orphans alone; else seven pairs and unrelated tiles where played, then
// the ordinary readings, the suits' readings combined in the complete-pattern table's row order
// (suit 0 slowest). On a discard (`drawthrow` 0) each ordinary reading comes once per group that
// can have taken the winning tile, the first such group first, which alone is not concealed. So
// the first ordinary reading is `assignwinarray`'s. Empty when the hand is not complete.
std::vector<WinReading> winReadings(const std::vector<int>& winlist, int drawthrow, RuleSet rules);
// The same into `readings`, which is cleared first: for callers that read wins over and over.
void winReadings(const std::vector<int>& winlist, int drawthrow, RuleSet rules,
                 std::vector<WinReading>& readings);

// Whether a seat waiting on the faces `listenlist` can win on tile `tile`.
bool waitsFor(const std::vector<int>& listenlist, Tile tile);

}  // namespace hk
