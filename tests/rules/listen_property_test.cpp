// The ready-hand analysis against a brute force: for seeded random and near-ready hands at every
// rule set, each discard's waits are exactly the faces that complete the hand in a form the table
// accepts, leaving out faces whose four copies the hand already holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/set_search.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/tiles.hpp"
#include "table/rules/win_split.hpp"

namespace hk {
namespace {

using setsearch::complete;
using setsearch::Held;

std::string facesOf(const std::vector<int>& tiles) {
    std::string written;
    for (int id : tiles) written += std::to_string(faceIndex(id)) + " ";
    return written;
}

// Faces that complete `hand` without tile `skip`, leaving out faces it holds four of. The
// table's own completeness check must agree on every such hand.
std::set<int> brutewaits(const std::vector<int>& hand, size_t skip, int hkorgd) {
    Held h{};
    std::vector<int> tiles;
    for (size_t i = 0; i < hand.size(); ++i) {
        if (i == skip) continue;
        ++h[faceIndex(hand[i])];
        tiles.push_back(hand[i]);
    }
    std::set<int> waits;
    tiles.push_back(0);
    for (int f = 1; f <= 34; ++f) {
        if (h[f] == 4) continue;
        // A copy of the face that the hand does not hold.
        tiles.back() = (f - 1) * 4;
        while (std::find(tiles.begin(), tiles.end() - 1, tiles.back()) != tiles.end() - 1)
            ++tiles.back();
        ++h[f];
        const bool completes = complete(h, static_cast<int>(hand.size()), hkorgd);
        if (completes) waits.insert(f);
        EXPECT_EQ(completeHand(tiles, RuleSet(hkorgd)), completes)
            << "rule set " << hkorgd << ", faces " << facesOf(tiles);
        --h[f];
    }
    return waits;
}

// A complete hand of 14 - 3 * melds tiles with one tile swapped for a random one: most of its
// discards leave it ready or nearly so.
std::vector<int> nearready(std::mt19937& rng, int melds) {
    std::array<int, 35> used{};
    std::vector<int> faces;
    auto take = [&](int f, int n) {
        if (f < 1 || f > 34 || used[f] + n > 4) return false;
        used[f] += n;
        for (int k = 0; k < n; ++k) faces.push_back(f);
        return true;
    };
    auto face = [&] { return static_cast<int>(rng() % 34) + 1; };
    if (melds == 0 && rng() % 4 == 0) {
        while (faces.size() < 14) take(face(), 2);  // seven pairs
    } else {
        while (!take(face(), 2)) {
        }
        for (int sets = 0; sets < 4 - melds;) {
            const int f = face();
            const bool chow = rng() % 2 && f < 28 && (f - 1) % 9 <= 6;
            if (chow ? used[f] < 4 && used[f + 1] < 4 && used[f + 2] < 4 && take(f, 1) &&
                           take(f + 1, 1) && take(f + 2, 1)
                     : take(f, 3))
                ++sets;
        }
    }
    faces[rng() % faces.size()] = face();
    std::array<int, 35> copy{};
    std::vector<int> hand;
    for (int f : faces)
        if (copy[f] < 4) hand.push_back((f - 1) * 4 + copy[f]++);
    while (hand.size() < faces.size()) {  // the swap made a fifth copy
        const int f = face();
        if (copy[f] < 4) hand.push_back((f - 1) * 4 + copy[f]++);
    }
    return hand;
}

std::vector<int> randomhand(std::mt19937& rng, int melds) {
    std::vector<int> wall(136);
    std::iota(wall.begin(), wall.end(), 0);
    std::shuffle(wall.begin(), wall.end(), rng);
    wall.resize(static_cast<size_t>(14 - 3 * melds));
    return wall;
}

void expectbruteforce(const std::vector<int>& unsorted, int hkorgd) {
    std::vector<int> hand = unsorted;
    std::sort(hand.begin(), hand.end());
    const ListenResult result = listen(hand, RuleSet(hkorgd));
    std::vector<std::vector<int>> expected;
    for (size_t i = 0; i < hand.size(); ++i) {
        const std::set<int> waits = brutewaits(hand, i, hkorgd);
        if (waits.empty()) continue;
        std::vector<int> option{hand[i]};
        option.insert(option.end(), waits.begin(), waits.end());
        expected.push_back(option);
    }
    std::vector<std::vector<int>> found;
    for (std::span<const int> option : result.options) {
        std::vector<int> sorted(option.begin(), option.end());
        std::sort(sorted.begin() + 1, sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin() + 1, sorted.end()), sorted.end())
            << "a wait listed twice";
        found.push_back(sorted);
    }
    EXPECT_EQ(found, expected) << "rule set " << hkorgd << ", faces " << facesOf(hand);
}

TEST(ListenProperty, WaitsAreExactlyTheCompletingFaces) {
    std::mt19937 rng(20261225);
    for (int round = 0; round < 1500; ++round) {
        const int melds = round % 5 == 4 ? static_cast<int>(rng() % 5) : 0;
        const std::vector<int> near = nearready(rng, melds);
        const std::vector<int> random = randomhand(rng, melds);
        for (int hkorgd = 1; hkorgd <= 5; ++hkorgd) {
            expectbruteforce(near, hkorgd);
            expectbruteforce(random, hkorgd);
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace hk
