#pragma once

#include <algorithm>
#include <cstdint>

namespace hk {

// Money never leaves ±10^15: far beyond any game, far within 64 bits, so that no sum of two
// amounts can overflow.
inline constexpr int64_t kMoneyBound = 1'000'000'000'000'000;

constexpr int64_t boundMoney(int64_t money) { return std::clamp(money, -kMoneyBound, kMoneyBound); }

// a + b, saturating at the bound (a and b may be any 64-bit amounts).
constexpr int64_t addMoney(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMoneyBound : -kMoneyBound;
    return boundMoney(sum);
}

}  // namespace hk
