#pragma once

#include <span>

#include "table/rules/listen_options.hpp"
#include "table/rules/listen_reach.hpp"

namespace hk {

// Ready options of the special hands, for 14 tile ids in ascending order: each appends its
// options to `options` and says whether it found any.

// Thirteen orphans: all 13 orphan faces after the discard wait on all of them; 12 of them plus
// a second orphan tile wait on the missing one.
bool thirteenOrphansOptions(std::span<const int> hand, ReadyOptions& options);

// Seven pairs: six pairs (four of a face count as two) and a single, which is the wait.
bool sevenPairsOptions(std::span<const int> hand, ReadyOptions& options);

// Unrelated tiles: at most 4 tiles per suit, faces of a suit at least 3 apart, at most one
// doubled face. Without a doubled face the hand waits on its own 13 faces and every far face,
// with one on the far faces only.
bool unrelatedOptions(std::span<const int> hand, ReadyOptions& options);

// Quick tests from the counts of a hand of 14 tiles: false only when the hand certainly has no
// options of that kind, so that the analysis can pass by without sorting or walking the hand.

// Thirteen orphans need a dots tile, two dragons and 13 orphan tiles.
bool mayHoldThirteenOrphans(const KindCounts& held);
// Seven pairs leave at most two faces held an odd number of times.
bool mayHoldSevenPairs(const KindCounts& held);
// Exactly whether unrelated tiles give an option: the hand shows at least 12 faces, and some
// discard takes part in every fault (the face held three times or one of two held twice, every
// suit of 5 tiles or with faces fewer than 3 apart) and leaves none.
bool mayHoldUnrelated(const KindCounts& held);

}  // namespace hk
