#pragma once

#include <optional>

#include "platform/device.hpp"

namespace hk {

// The town's day count: 1 January 1995 is day 1, and every year divisible by 4 is a leap year.
// Dates before 1995 have no day number. The fortune draw and the restaurant coupon compare
// these to allow one draw a day.
std::optional<int> dayNumber(const Date& date);

}  // namespace hk
