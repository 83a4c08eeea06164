#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "rules/set_search.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/tiles.hpp"

namespace hk::benchreference {

// The plain way to find a hand's ready options, timed beside `listen` on the same hands: after
// each discard, try the 34 faces and check completeness recursively. It answers as `listen` does,
// up to the order of the waits.

using setsearch::complete;
using setsearch::Held;

// One option per discard that leaves the hand ready, in ascending tile order: the discard, then
// its waits ascending; the single option (-1) when there is none. Faces whose four copies stay in
// the hand are no waits.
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
