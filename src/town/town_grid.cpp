/*
 * Holds the town map as fixed tables together with the rules for moving on it. Facings are turned
 * into grid steps for finding the next stop and into world directions for moving the figure, and
 * forwardStep decides what lies ahead.
 */
#include "town/town_grid.hpp"

namespace hk {

namespace {

struct Spot {
    int point;
    int facing;
};

// Dead ends with a venue door in front of them.
constexpr std::array<Spot, 5> kDoors = {{{3, 1}, {6, 1}, {8, 1}, {1, 2}, {6, 3}}};
constexpr Spot kFortuneSpot = {1, 4};
constexpr Spot kTrafficLight = {4, 1};

bool is(const Spot& spot, int point, int facing) {
    return spot.point == point && spot.facing == facing;
}

}  // namespace

TownGrid townGrid() {
    return {{{0, 0, 0, 0, 0},
             {0, 0, 0, 1, 0},
             {0, 0, 3, 2, 0},
             {0, 0, 4, 0, 0},
             {0, 6, 5, 0, 0},
             {0, 0, 7, 8, 0},
             {0, 0, 0, 0, 0},
             {0, 0, 0, 0, 0}}};
}

TownPositions townPositions() {
    // Stops that are neighbours in the grid differ in x or in z, not both. The walk depends on
    // this, as it tests only the axis of its facing for arrival.
    return {{{0, 0, 0},
             {33, 1.7f, -10},
             {18, 1.7f, -10},
             {18, 1.7f, 0},
             {-15, 1.7f, 0},
             {-35, 1.7f, 0},
             {-35, 1.7f, 20},
             {-59, 1.7f, 0},
             {-59, 1.7f, -20}}};
}

int turnedFacing(int facing, int quarterTurnsRight) {
    // Shifted to 0..3 for the wrap and back again: facing 4 with one turn right gives 4 % 4 + 1 =
    // 1.
    return (facing - 1 + quarterTurnsRight) % 4 + 1;
}

int rowStep(int facing) { return facing == 1 ? -1 : facing == 3 ? 1 : 0; }

int columnStep(int facing) { return facing == 2 ? 1 : facing == 4 ? -1 : 0; }

Vec3 facingDirection(int facing) {
    switch (facing) {
        case 1:
            return {1, 0, 0};
        case 2:
            return {0, 0, -1};
        case 3:
            return {-1, 0, 0};
        default:
            return {0, 0, 1};
    }
}

Forward forwardStep(const TownGrid& grid, int row, int column, int facing) {
    // No bounds check: the cell must be a stopping point, which the border of zeros keeps off the
    // edge. A neighbouring stop takes precedence over doors and the fortune spot.
    if (grid[row + rowStep(facing)][column + columnStep(facing)] >= 1) return Forward::Move;
    const int point = grid[row][column];
    for (const Spot& door : kDoors)
        if (is(door, point, facing)) return Forward::Door;
    if (is(kFortuneSpot, point, facing)) return Forward::FortuneSpot;
    return Forward::Nothing;
}

bool atTrafficLight(int point, int facing) { return is(kTrafficLight, point, facing); }

}  // namespace hk
