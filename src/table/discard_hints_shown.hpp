#pragma once

#include <string>
#include <vector>

#include "table/rules/hint.hpp"

namespace hk {

class AllCsrd;
class SceneObject;

// The discard hints offered to the human in his turn: which discards keep his hand nearest to
// ready, and how many useful tiles each leaves, counted against the tiles he cannot see (his
// hand, every discard row and every meld are in his view).
std::vector<DiscardHint> humanHints(const AllCsrd& table);

// One hint in words: "打咗就聽，8 隻食得" or "差 2 隻上聽，12 隻有用".
std::string hintLine(const DiscardHint& hint);

// Fills the panel's entries "Hint0", "Hint1", ... (each an image "Face" and a text "Text") with
// the best hints and hides the rest.
void fillHints(SceneObject& panel, const std::vector<DiscardHint>& hints);

}  // namespace hk
