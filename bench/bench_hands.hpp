#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "platform/device.hpp"

namespace hk::benchhands {

// Hands for the benchmarks, drawn from a fixed seed so that every run measures the same hands.

// Moves the tile at `position` to the end, where a fresh tile stands.
inline void movelast(std::vector<int>& hand, int position) {
    std::rotate(hand.begin() + position, hand.begin() + position + 1, hand.end());
}

// 14 distinct tiles from 0..135, ascending but for a fresh last tile.
inline std::vector<int> randomhand(Random& random) {
    std::vector<int> wall(136);
    for (int id = 0; id < 136; ++id) wall[static_cast<size_t>(id)] = id;
    for (int k = 0; k < 14; ++k) {
        std::swap(wall[static_cast<size_t>(k)], wall[static_cast<size_t>(random.range(k, 136))]);
    }
    std::vector<int> hand(wall.begin(), wall.begin() + 14);
    std::sort(hand.begin(), hand.end() - 1);
    return hand;
}

// Four random sets (two chows to one pong) and a pair, ascending but for the winning tile at a
// random position, which is moved last.
inline std::vector<int> completeHand(Random& random) {
    while (true) {
        std::array<int, 34> held{};  // copies per face (face index - 1)
        std::vector<int> faces;
        auto add = [&](int face) {
            faces.push_back(face);
            ++held[static_cast<size_t>(face)];
        };
        for (int set = 0; set < 4; ++set) {
            if (random.range(0, 3) > 0) {
                const int start = random.range(0, 3) * 9 + random.range(0, 7);
                for (int k = 0; k < 3; ++k) add(start + k);
            } else {
                const int face = random.range(0, 34);
                for (int k = 0; k < 3; ++k) add(face);
            }
        }
        const int pair = random.range(0, 34);
        add(pair);
        add(pair);
        if (std::any_of(held.begin(), held.end(), [](int n) { return n > 4; })) continue;
        std::array<int, 34> copy{};
        std::vector<int> hand;
        for (int face : faces) hand.push_back(face * 4 + copy[static_cast<size_t>(face)]++);
        std::sort(hand.begin(), hand.end());
        movelast(hand, random.range(0, 14));
        return hand;
    }
}

// A complete hand with one tile replaced by a tile of another face, one it holds fewer than four
// of; the newcomer stands last.
inline std::vector<int> nearreadyhand(Random& random) {
    std::vector<int> hand = completeHand(random);
    std::sort(hand.begin(), hand.end());
    const auto out = hand.begin() + random.range(0, 14);
    while (true) {
        const int id = random.range(0, 136);
        if (id / 4 == *out / 4) continue;
        const auto sameFace =
            std::count_if(hand.begin(), hand.end(), [id](int t) { return t / 4 == id / 4; });
        if (sameFace >= 4) continue;
        hand.erase(out);
        hand.push_back(id);
        return hand;
    }
}

}  // namespace hk::benchhands
