#pragma once

#include <array>
#include <cstdint>

namespace hk {

// The item table of the progress object: 6 items x (usable in table state, price, count carried,
// capacity, uses per hand).
using ItemTable = std::array<std::array<int, 5>, 6>;

// Whether a fortune draw comes with a free item: only for players short of both items and money.
bool getsFreeItem(const ItemTable& tools, int64_t money);
// The item row that the free item goes to for the stick drawn, or -1 when every candidate is
// already full. A great stick (above row 196) offers item 1, then item 2; any other stick offers
// the first of items 3 to 6 carried below half its capacity.
int freeItemRow(const ItemTable& tools, int stick);

}  // namespace hk
