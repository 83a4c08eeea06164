#pragma once

#include <vector>

namespace hk {

class SceneObject;
class player;

// The winner's hand on the result panel, read as it was scored: one group per row of the group
// table (melds first), or, for the hands that are not split into groups (thirteen orphans, seven
// pairs, unrelated tiles, the flower wins), the hand as one group.
struct ShownGroup {
    std::vector<int> faces;  // face indexes 1..34
    bool winning = false;    // the group the winning tile completed
};

// `split` when the count read the group table; `winTile` the tile the seat won on.
std::vector<ShownGroup> scoredGroups(const player& winner, bool split, int winTile);

// Lays the groups into the row's images "Tile0".."Tile17", a gap between groups, centred, with
// the image "Mark" behind the winning tile; images left over are hidden.
void showWinningHand(SceneObject& row, const std::vector<ShownGroup>& groups, int winTile);

}  // namespace hk

namespace hk {

// A drawn hand's panel shows only its message: the last win's money, items and hand are hidden
// until the next win shows them again.
void showWinParts(SceneObject& panel, bool shown);

}  // namespace hk
