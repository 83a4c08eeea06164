#pragma once

#include <array>

namespace hk::setsearch {

// Tiles held per face index 1..34 (entry 0 unused).
using Held = std::array<int, 35>;

// A plain exhaustive search that the rules' fast paths are checked against: true when the held
// tiles split into sets (pongs and chows) and exactly `pairs` pairs, taken from the lowest face.
inline bool groups(Held& h, int pairs) {
    int f = 1;
    while (f <= 34 && h[f] == 0) ++f;
    if (f > 34) return pairs == 0;
    bool ok = false;
    if (pairs > 0 && h[f] >= 2) {
        h[f] -= 2;
        ok = groups(h, pairs - 1);
        h[f] += 2;
    }
    if (!ok && h[f] >= 3) {
        h[f] -= 3;
        ok = groups(h, pairs);
        h[f] += 3;
    }
    if (!ok && f < 28 && (f - 1) % 9 <= 6 && h[f + 1] > 0 && h[f + 2] > 0) {
        --h[f], --h[f + 1], --h[f + 2];
        ok = groups(h, pairs);
        ++h[f], ++h[f + 1], ++h[f + 2];
    }
    return ok;
}

}  // namespace hk::setsearch
