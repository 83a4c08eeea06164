#pragma once

#include <string_view>

#include "table/rules/fan_items.hpp"

namespace hk {

// One line on each scoring item, written for the fan list at the table: what the hand must hold
// for the item to count, in the players' own words.
std::string_view fanDescription(FanTable table, int number);

}  // namespace hk
