#pragma once

#include <array>
#include <cstddef>

namespace hk {

// A tile id 0..143 names one physical tile; the four copies of a face are consecutive.
constexpr int kTileCount = 144;
constexpr int kFirstFlower = 136;
// A hand about to discard, or complete: 14 tiles, three fewer for each meld.
constexpr size_t kHandTiles = 14;

// Kind codes: 0, 1, 2 the suits (dots, bamboo, characters), 3 winds, 4 dragons, 5 flowers.
constexpr int tileKind(int id) {
    if (id < 108) return id / 36;
    if (id < 124) return 3;
    if (id < 136) return 4;
    return 5;
}

// Face number within the kind: 0..8 in a suit, 0..3 winds, 0..2 dragons, 0..7 flowers.
constexpr int tileFace(int id) {
    if (id < 108) return (id % 36) / 4;
    if (id < 124) return (id - 108) / 4;
    if (id < 136) return (id - 124) / 4;
    return id - 136;
}

// Face index 1..34 (flowers give 35..36 and are never used as face indexes).
constexpr int faceIndex(int id) { return id / 4 + 1; }

constexpr bool isFlower(int id) { return id >= kFirstFlower; }

// The tile table `allcardarray`: rows of (tile id, kind code, face number).
using TileTable = std::array<std::array<int, 3>, kTileCount>;

constexpr TileTable buildTileTable() {
    TileTable t{};
    for (int j = 0; j < kTileCount; ++j) t[j] = {j, tileKind(j), tileFace(j)};
    return t;
}

inline constexpr TileTable kTileTable = buildTileTable();

}  // namespace hk
