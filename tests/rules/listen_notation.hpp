#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace hk::notation {

// Hands in the usual short notation: digits then the kind letter, p (kind 0), s (kind 1),
// m (kind 2) or z (1 to 4 the winds, 5 to 7 the dragons), e.g. "111p 23p 55z".

// Face index (1..34) of digit `digit` of kind letter `letter`.
inline int faceindexof(char digit, char letter) {
    const int d = digit - '0';
    if (letter != 'z' && d < 1) throw std::invalid_argument("suit digit out of range");
    switch (letter) {
        case 'p':
            return d;
        case 's':
            return 9 + d;
        case 'm':
            return 18 + d;
        case 'z':
            if (d < 1 || d > 7) throw std::invalid_argument("honour digit out of range");
            return 27 + d;
        default:
            throw std::invalid_argument(std::string("kind letter ") + letter);
    }
}

// The tile ids of `text` in the order written; each repeat of a face takes the face's next copy,
// so all ids are distinct.
inline std::vector<int> tiles(const std::string& text) {
    std::array<int, 35> used{};
    std::vector<int> ids;
    std::string digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else if (ch != ' ') {
            for (char d : digits) {
                const int face = faceindexof(d, ch);
                ids.push_back((face - 1) * 4 + used[face]++);
            }
            digits.clear();
        }
    }
    return ids;
}

// The id of copy `copy` of the single face written as in "5p".
inline int tile(const std::string& face, int copy = 0) {
    return (faceindexof(face[0], face[1]) - 1) * 4 + copy;
}

// The face index of the single face written as in "5p".
inline int face(const std::string& text) { return faceindexof(text[0], text[1]); }

}  // namespace hk::notation
