// The quick tests that let the ready-hand analysis pass the special hands by: each may answer
// "maybe" for a hand without options, but never turns away a hand that has some; the one for
// unrelated tiles answers exactly. Seeded random hands, and hands built near each special form,
// which are ready far more often.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "table/rules/special_listen.hpp"

namespace hk {
namespace {

using Faces = std::vector<int>;  // face indexes 1..34

// Tile ids for `faces`, in ascending order; empty when a face comes more than four times.
std::vector<int> tilesof(const Faces& faces) {
    std::array<int, 35> used{};
    std::vector<int> hand;
    for (int f : faces) {
        if (used[static_cast<size_t>(f)] == 4) return {};
        hand.push_back((f - 1) * 4 + used[static_cast<size_t>(f)]++);
    }
    std::sort(hand.begin(), hand.end());
    return hand;
}

int randomface(std::mt19937& rng) { return static_cast<int>(rng() % 34) + 1; }

// Up to three faces per suit at least 3 apart and most honours: 13 faces or close to it.
Faces nearunrelated(std::mt19937& rng) {
    Faces faces;
    for (int suit = 0; suit < 3; ++suit)
        for (int n = static_cast<int>(rng() % 3); n < 9; n += 3 + static_cast<int>(rng() % 2))
            if (rng() % 5 != 0) faces.push_back(suit * 9 + n + 1);
    for (int f = 28; f <= 34; ++f)
        if (rng() % 6 != 0) faces.push_back(f);
    return faces;
}

Faces nearsevenpairs(std::mt19937& rng) {
    Faces faces;
    for (int p = 0; p < 7; ++p) faces.insert(faces.end(), 2, randomface(rng));
    return faces;
}

Faces nearorphans(std::mt19937&) { return {1, 9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34}; }

TEST(SpecialListenQuick, NeverTurnsAwayAHandWithOptions) {
    std::mt19937 rng(1225);
    const std::array<Faces (*)(std::mt19937&), 3> builders = {nearunrelated, nearsevenpairs,
                                                              nearorphans};
    std::array<int, 3> ready{};
    for (int round = 0; round < 60000; ++round) {
        Faces faces;
        if (round % 4 == 3) {
            for (int k = 0; k < 14; ++k) faces.push_back(randomface(rng));
        } else {
            faces = builders[static_cast<size_t>(round % 4)](rng);
            std::shuffle(faces.begin(), faces.end(), rng);
            // One or two faces exchanged, then filled up to 14 tiles.
            for (int k = static_cast<int>(rng() % 3); k > 0 && !faces.empty(); --k)
                faces[rng() % faces.size()] = randomface(rng);
            faces.resize(std::min<size_t>(faces.size(), 14));
            while (faces.size() < 14) faces.push_back(randomface(rng));
        }
        const std::vector<int> hand = tilesof(faces);
        if (hand.empty()) continue;
        const KindCounts held(hand);
        ReadyOptions unrelated, pairs, orphans;
        const bool unrelatedready = unrelatedOptions(hand, unrelated);
        ready[0] += unrelatedready ? 1 : 0;
        ASSERT_EQ(mayHoldUnrelated(held), unrelatedready) << "round " << round;
        if (sevenPairsOptions(hand, pairs)) {
            ++ready[1];
            ASSERT_TRUE(mayHoldSevenPairs(held)) << "round " << round;
        }
        if (thirteenOrphansOptions(hand, orphans)) {
            ++ready[2];
            ASSERT_TRUE(mayHoldThirteenOrphans(held)) << "round " << round;
        }
    }
    // Each form came up ready often enough to mean something.
    for (int n : ready) EXPECT_GT(n, 1000);
}

}  // namespace
}  // namespace hk
