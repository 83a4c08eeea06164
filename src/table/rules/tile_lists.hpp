#pragma once

#include <vector>

#include "table/rules/tiles.hpp"

namespace hk {

// Steps shared by the row readers that work on a list of tile ids of one kind, ascending, always
// taking from the front.

// Whether the first `count` tiles share one face number.
inline bool frontSameNumber(const std::vector<int>& tiles, size_t count) {
    if (tiles.size() < count) return false;
    for (size_t j = 1; j < count; ++j) {
        if (tileFace(tiles[j]) != tileFace(tiles[0])) return false;
    }
    return true;
}

inline void takeFront(std::vector<int>& tiles, size_t count) {
    tiles.erase(tiles.begin(), tiles.begin() + static_cast<long>(count));
}

// Takes a chow from the first tile: the last tile one number up that stands before the first tile
// two numbers up. False, with the list unchanged, when there is none.
inline bool takeChow(std::vector<int>& tiles) {
    if (tiles.empty()) return false;
    const int number = tileFace(tiles[0]);
    size_t up1 = 0;
    for (size_t j = 1; j < tiles.size(); ++j) {
        const int n = tileFace(tiles[j]);
        if (n == number + 1) up1 = j;
        if (n == number + 2) {
            if (up1 == 0) return false;
            tiles.erase(tiles.begin() + static_cast<long>(j));
            tiles.erase(tiles.begin() + static_cast<long>(up1));
            tiles.erase(tiles.begin());
            return true;
        }
    }
    return false;
}

}  // namespace hk
