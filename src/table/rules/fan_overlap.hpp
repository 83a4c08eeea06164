#pragma once

#include "table/rules/fan_items.hpp"

namespace hk {

// Clears the items that a greater item already contains, one rule after the other: each rule
// reads the slots as the rules before it left them.
void removeOverlaps(FanItems& items);

}  // namespace hk
