#pragma once

#include <array>
#include <vector>

#include "table/rules/listen_options.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// Special ready-hand codes, as kept in `speciallisten` and a seat's `splisten`.
constexpr int kOrdinaryHand = 0;
constexpr int kThirteenOrphans = 1;
constexpr int kSevenPairs = 2;
constexpr int kUnrelatedTiles = 3;

// Seven pairs and unrelated tiles are played at the Guangdong tables and the fifth table
// (rule-set codes 3 to 5); thirteen orphans at every table.
constexpr bool hasSpecialHands(RuleSet rules) { return rules.scoresGuangdong(); }

// What reading a part by one pattern row gives: (type, pair weight, wait flag, first face,
// second face), faces as face indexes or -1; all five -1 when the row does not fit.
using RowReading = std::array<int, 5>;

// Reads the suit part `ttempL` (tile ids of one suit, ascending) of `listlength` tiles by row
// `therowi` of entry `listlength` of the ready-pattern table. Out-of-range entries or rows, and
// rows that need more tiles than the part holds, do not fit.
RowReading individualrowcheck(const std::vector<int>& ttempL, int listlength, int therowi);

// The same for an honour part (winds only or dragons only): rows holding a partial run or a
// chow never fit.
RowReading wordrowcheck(const std::vector<int>& ttempL, int listlength, int therowi);

// The part result of `partL` (tile ids of one kind, ascending), read by every row of its entry
// in order: (-1) when no row fits; else the first fitting row's type, pair weight and wait
// flag, then the faces of every fitting row in row order, each face once. Parts of more than
// 13 tiles give (-1).
std::vector<int> partLcheck(const std::vector<int>& partL);

struct ListenResult {
    // One option per discard that leaves the hand ready: the tile id to discard, then the face
    // indexes the hand then waits on. None when the hand is not ready (`options.lists()` gives
    // the table's form, the single option (-1)).
    ReadyOptions options;
    int speciallisten = kOrdinaryHand;
};

// The ready-hand analysis `listen(handL)` of a seat's hand (14 tiles less 3 per meld, in
// ascending order except that a fresh tile may stand last) at a table of rule set `rules`.
// Options come in the hand's ascending order, one per position, so two copies of a tile give
// two options with equal waits. Thirteen orphans are looked for first at every table and answer
// alone. Where `hasSpecialHands`, a hand ready as seven pairs also keeps its ordinary waits: each
// discard waits on its seven-pairs single, then on the ordinary waits (`speciallisten` says seven
// pairs; the win decides how the hand is read); without seven pairs, unrelated tiles answer alone
// when they give any option. An ordinary candidate waits on the faces of its one waiting part,
// or, when two parts each hold a pair, on every face those parts list (each part's pair face
// first). A face whose four copies all stay in the hand is no wait, and a discard left without
// waits is no option. A hand of another size, or holding anything but tile ids 0..135, is not
// ready.
ListenResult listen(const std::vector<int>& handL, RuleSet rules);

}  // namespace hk
