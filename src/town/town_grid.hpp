#pragma once

#include <array>

#include "platform/vec3.hpp"

namespace hk {

// The town's walking network: an 8 x 5 grid whose non-zero cells are the eight stopping points.
// The outer rows and columns are all 0, so every stopping point has four neighbours to look at.
using TownGrid = std::array<std::array<int, 5>, 8>;
// Stopping point positions, indexed by grid value 1..8 (entry 0 unused).
using TownPositions = std::array<Vec3, 9>;

TownGrid townGrid();
TownPositions townPositions();

// Facing 1..4: +x, -z, -x, +z on the map; grid rows grow towards -x, columns towards -z.
// Quarter turns to the right: 1 turn right, 2 turn back, 3 turn left.
int turnedFacing(int facing, int quarterTurnsRight);
// Grid step of one cell in the facing direction.
int rowStep(int facing);
int columnStep(int facing);
// World direction of motion, one unit long.
Vec3 facingDirection(int facing);

// What a forward step from a stopping point leads to, before the traffic light is considered.
enum class Forward {
    Move,         // on to the neighbouring stopping point
    Door,         // a venue door at a dead end: walk into it
    FortuneSpot,  // the dead end in front of the fortune box
    Nothing,      // any other dead end
};
Forward forwardStep(const TownGrid& grid, int row, int column, int facing);

// The one street with the traffic light: from stopping point 4 towards stopping point 3.
bool atTrafficLight(int point, int facing);

}  // namespace hk
