#pragma once

#include <array>

#include "table/rules/listen.hpp"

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

inline bool isOrphan(int f) { return f >= 28 || f % 9 == 1 || f % 9 == 0; }

// Four sets and a pair (less one set per meld), or, of 14 tiles, thirteen orphans and, where
// played, seven pairs or unrelated tiles. `h` is left as it was given.
inline bool complete(Held& h, int size, int hkorgd) {
    if (groups(h, 1)) return true;
    if (size != 14) return false;
    bool orphans = true, pairs = true, unrelated = true;
    int doubled = 0;
    for (int f = 1; f <= 34 && (orphans || pairs || unrelated); ++f) {
        orphans = orphans && (isOrphan(f) ? h[f] >= 1 : h[f] == 0);
        pairs = pairs && h[f] % 2 == 0;
        doubled += h[f] == 2 ? 1 : 0;
        unrelated = unrelated && h[f] <= 2;
        if (f < 28 && h[f] > 0)
            for (int g = f + 1; g < 28 && (g - 1) / 9 == (f - 1) / 9 && g - f < 3; ++g)
                unrelated = unrelated && h[g] == 0;
    }
    if (orphans) return true;
    return hasSpecialHands(RuleSet(hkorgd)) && (pairs || (unrelated && doubled <= 1));
}

}  // namespace hk::setsearch
