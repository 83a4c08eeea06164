#pragma once

#include <string>
#include <vector>

#include "notation/hand_notation.hpp"

namespace hk::notation {

// Hands in the hand notation of the tools: digits then the kind letter, p, s, m or z (1 to 4
// the winds, 5 to 7 the dragons), e.g. "111p 23p 55z".

// The tile ids of `text` in the order written; each repeat of a face takes the face's next copy,
// so all ids are distinct.
inline std::vector<int> tiles(const std::string& text) { return tileIds(text); }

// The id of copy `copy` of the single face written as in "5p".
inline int tile(const std::string& face, int copy = 0) {
    return (faceIndexOf(face) - 1) * 4 + copy;
}

// The face index of the single face written as in "5p".
inline int face(const std::string& text) { return faceIndexOf(text); }

}  // namespace hk::notation
