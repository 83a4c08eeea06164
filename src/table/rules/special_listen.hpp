#pragma once

#include <span>
#include <vector>

namespace hk {

// Ready options of the special hands, for 14 tile ids in ascending order; each option is the
// tile to discard followed by the waiting face indexes. Empty when the hand has none.

// Thirteen orphans: all 13 orphan faces after the discard wait on all of them; 12 of them plus
// a second orphan tile wait on the missing one.
std::vector<std::vector<int>> thirteenorphansoptions(std::span<const int> hand);

// Seven pairs: six pairs (four of a face count as two) and a single, which is the wait.
std::vector<std::vector<int>> sevenpairsoptions(std::span<const int> hand);

// Unrelated tiles: at most 4 tiles per suit, faces of a suit at least 3 apart, at most one
// doubled face. Without a doubled face the hand waits on its own 13 faces and every far face,
// with one on the far faces only.
std::vector<std::vector<int>> unrelatedoptions(std::span<const int> hand);

}  // namespace hk
