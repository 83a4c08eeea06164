/*
 * Builds the way-finding texts from the same forwardStep that drives the walk, so sign and
 * movement agree on what lies ahead. Stop and door names are then filled in from the tables here.
 */
#include "town/town_signs.hpp"

#include <array>

namespace hk {

namespace {

// Must stay equal to kFortuneSpot in town_grid.cpp, or the directions lead to the wrong side.
constexpr int kFortuneStop = 1;
constexpr int kFortuneFacing = 4;

struct Door {
    int point, facing;
    std::string_view name;
};
// Needs the same point and facing pairs as kDoors there; a pair missing here leaves the sign
// without a venue name.
constexpr std::array<Door, 5> kDoorNames{
    {{3, 1, "麻雀館"}, {6, 1, "政府大樓"}, {8, 1, "好食餐廳"}, {1, 2, "士多"}, {6, 3, "麵包舖"}}};

// How to turn from one facing to another, by the turn buttons.
std::string_view turnTowards(int facing, int wanted) {
    // Towards facing 4, facing 3 turns right and facing 1 turns left; facing 2 is left for the
    // half turn.
    if (turnedFacing(facing, 1) == wanted) return "向右轉";
    if (turnedFacing(facing, 3) == wanted) return "向左轉";
    return "轉身";
}

}  // namespace

std::string_view stopName(int point) {
    static constexpr std::array<std::string_view, 9> kNames{
        "",         "士多 · 求籤箱",     "街角", "麻雀館",  "紅綠燈",
        "十字路口", "政府大樓 · 麵包舖", "路口", "好食餐廳"};
    return point >= 1 && point <= 8 ? kNames[size_t(point)] : "";
}

std::string_view doorName(int point, int facing) {
    for (const Door& d : kDoorNames)
        if (d.point == point && d.facing == facing) return d.name;
    return "";
}

std::string wayAheadText(const TownGrid& grid, int row, int column, int facing,
                         bool atfortunespot) {
    // Tested first, because the walker at the spot still faces the same dead end and would be told
    // to walk up to the box again.
    if (atfortunespot) return "㩒求籤箱抽籤 (每日喺好食餐廳買第一張飯票，就有得抽)";
    const int here = grid[row][column];
    std::string ahead = "前面冇路，轉個方向啦";
    switch (forwardStep(grid, row, column, facing)) {
        case Forward::Move:
            ahead = "↑ 前面：" +
                    std::string(stopName(grid[row + rowStep(facing)][column + columnStep(facing)]));
            break;
        case Forward::Door:
            ahead = "↑ 入" + std::string(doorName(here, facing));
            break;
        case Forward::FortuneSpot:
            return "↑ 行近求籤箱，再㩒個箱抽籤";
        case Forward::Nothing:
            break;
    }
    // Added at stop 1 for the facings that have not already returned above, whatever lies ahead.
    if (here == kFortuneStop)
        ahead += "\n求籤箱喺呢度：" + std::string(turnTowards(facing, kFortuneFacing)) +
                 "，㩒 ↑，再㩒個箱";
    return ahead;
}

}  // namespace hk
