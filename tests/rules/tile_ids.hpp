#pragma once

#include "table/rules/tiles.hpp"

namespace hk::tileids {

// Tile ids by kind and face number within the kind, as the tile table numbers them: a suit
// (0 dots, 1 bamboo, 2 characters) and its faces 0..8, the winds 0..3 (east to north), the
// dragons 0..2 (中 發 白); `copy` picks one of the face's four tiles.
constexpr int suit(int kind, int face, int copy = 0) { return kind * 36 + face * 4 + copy; }
constexpr int wind(int face, int copy = 0) { return 108 + face * 4 + copy; }
constexpr int dragon(int face, int copy = 0) { return 124 + face * 4 + copy; }

static_assert(tileKind(wind(3, 3)) == 3 && tileKind(dragon(0)) == 4 && isFlower(dragon(2, 3) + 1));

}  // namespace hk::tileids
