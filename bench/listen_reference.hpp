#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "table/rules/listen.hpp"
#include "table/rules/tiles.hpp"

namespace hk::benchreference {

// The plain way to find a hand's ready options, timed beside `listen` on the same hands: after
// each discard, try the 34 faces and check completeness recursively. It answers as `listen` does,
// up to the order of the waits.

using Held = std::array<int, 35>;  // tiles per face index 1..34

inline bool isorphan(int f) { return f >= 28 || f % 9 == 1 || f % 9 == 0; }

// Sets from the lowest face held, with `pairs` pairs still to take.
inline bool groups(Held& h, int pairs) {
    int f = 1;
    while (f <= 34 && h[f] == 0) ++f;
    if (f > 34) return pairs == 0;
    if (pairs > 0 && h[f] >= 2) {
        h[f] -= 2;
        const bool ok = groups(h, pairs - 1);
        h[f] += 2;
        if (ok) return true;
    }
    if (h[f] >= 3) {
        h[f] -= 3;
        const bool ok = groups(h, pairs);
        h[f] += 3;
        if (ok) return true;
    }
    if (f < 28 && (f - 1) % 9 <= 6 && h[f + 1] > 0 && h[f + 2] > 0) {
        --h[f], --h[f + 1], --h[f + 2];
        const bool ok = groups(h, pairs);
        ++h[f], ++h[f + 1], ++h[f + 2];
        if (ok) return true;
    }
    return false;
}

// Four sets and a pair (less one set per meld), or, of 14 tiles, thirteen orphans and, where
// played, seven pairs or unrelated tiles.
inline bool complete(Held& h, int size, int hkorgd) {
    if (groups(h, 1)) return true;
    if (size != 14) return false;
    bool orphans = true, pairs = true, unrelated = true;
    int doubled = 0;
    for (int f = 1; f <= 34 && (orphans || pairs || unrelated); ++f) {
        orphans = orphans && (isorphan(f) ? h[f] >= 1 : h[f] == 0);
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

// One option per discard that leaves the hand ready, in ascending tile order: the discard, then its
// waits ascending; the
// single option (-1) when there is none. Faces whose four copies stay in the hand are no waits.
inline std::vector<std::vector<int>> listen(const std::vector<int>& unsorted, int hkorgd) {
    std::vector<int> hand = unsorted;
    std::sort(hand.begin(), hand.end());
    std::vector<std::vector<int>> options;
    const int size = static_cast<int>(hand.size());
    for (size_t i = 0; i < hand.size(); ++i) {
        Held h{};
        for (size_t j = 0; j < hand.size(); ++j)
            if (j != i) ++h[static_cast<size_t>(faceIndex(hand[j]))];
        std::vector<int> option{hand[i]};
        for (int f = 1; f <= 34; ++f) {
            if (h[static_cast<size_t>(f)] == 4) continue;
            ++h[static_cast<size_t>(f)];
            if (complete(h, size, hkorgd)) option.push_back(f);
            --h[static_cast<size_t>(f)];
        }
        if (option.size() > 1) options.push_back(std::move(option));
    }
    if (options.empty()) options = {{-1}};
    return options;
}

}  // namespace hk::benchreference
