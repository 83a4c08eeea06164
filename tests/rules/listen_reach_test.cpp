// The quick test that turns hands away before the ready-hand analysis reads them, against a brute
// force: for seeded random, near-ready and complete hands of every size, it names exactly the
// kinds from which some discard, with some drawn face, makes four sets and a pair.
#include "table/rules/listen_reach.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "rules/set_search.hpp"
#include "table/rules/kind_reach.hpp"
#include "table/rules/suit_reach_table.hpp"
#include "table/rules/tiles.hpp"

namespace hk {
namespace {

using setsearch::groups;
using setsearch::Held;

// The kinds (bits) of the tiles whose putting back, with some face drawn (never a fifth copy),
// makes the hand complete.
unsigned bruteforce(const std::vector<int>& hand) {
    Held h{};
    for (int id : hand) ++h[faceIndex(id)];
    unsigned kinds = 0;
    for (int out = 1; out <= 34; ++out) {
        if (h[out] == 0) continue;
        --h[out];
        for (int in = 1; in <= 34; ++in) {
            if (h[in] == 4) continue;
            ++h[in];
            if (groups(h, 1)) kinds |= 1u << tileKind((out - 1) * 4);
            --h[in];
        }
        ++h[out];
    }
    return kinds;
}

std::vector<int> randomhand(std::mt19937& rng, size_t size, int firsttile) {
    std::vector<int> wall(static_cast<size_t>(136 - firsttile));
    std::iota(wall.begin(), wall.end(), firsttile);
    std::shuffle(wall.begin(), wall.end(), rng);
    wall.resize(size);
    return wall;
}

// Sets and a pair as face indexes, then up to two tiles exchanged for random ones.
std::vector<int> nearhand(std::mt19937& rng, int sets, int exchanges) {
    while (true) {
        Held used{};
        std::vector<int> faces;
        const auto face = [&] { return static_cast<int>(rng() % 34) + 1; };
        const int pair = face();
        faces = {pair, pair};
        for (int s = 0; s < sets; ++s) {
            const int f = face();
            if (f < 28 && (f - 1) % 9 <= 6 && rng() % 2)
                faces.insert(faces.end(), {f, f + 1, f + 2});
            else
                faces.insert(faces.end(), {f, f, f});
        }
        for (int e = 0; e < exchanges; ++e) faces[rng() % faces.size()] = face();
        std::vector<int> hand;
        bool fits = true;
        for (int f : faces) {
            fits = fits && used[f] < 4;
            if (fits) hand.push_back((f - 1) * 4 + used[f]++);
        }
        if (fits) return hand;
    }
}

TEST(ListenReach, PassesExactlyTheHandsOneExchangeFromComplete) {
    std::mt19937 rng(20261225);
    int passed = 0, hands = 0;
    for (int round = 0; round < 3000; ++round) {
        const int sets = 4 - round % 5 % 4;  // mostly 4 sets; also hands with melds
        const size_t size = static_cast<size_t>(3 * sets + 2);
        std::vector<std::vector<int>> list = {
            randomhand(rng, size, 0), randomhand(rng, size, 72),  // the last two kinds crowded
            nearhand(rng, sets, 0), nearhand(rng, sets, 1), nearhand(rng, sets, 2)};
        for (const std::vector<int>& hand : list) {
            const unsigned expected = bruteforce(hand);
            ASSERT_EQ(exchangeOutKinds(KindCounts(hand)), expected)
                << "round " << round << ", hand of " << hand.size();
            passed += expected != 0 ? 1 : 0;
            ++hands;
        }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(passed, hands / 5);
    EXPECT_LT(passed, hands * 4 / 5);
}

TEST(ListenReach, TheBuiltSuitTableAnswersAsTheRuleForEverySuit) {
    // Every count vector of at most 4 a face and 14 tiles, as digits of base 5.
    int suits = 0;
    for (int digits = 0; digits < 1953125; ++digits) {
        FaceCounts counts{};
        int tiles = 0;
        for (size_t face = 0, rest = static_cast<size_t>(digits); face < 9; ++face, rest /= 5) {
            counts[face] = static_cast<uint8_t>(rest % 5);
            tiles += static_cast<int>(rest % 5);
        }
        if (tiles > 14) continue;
        ++suits;
        ASSERT_EQ(reach::suitReach(counts), reach::kindReach(counts, 9, false))
            << "digits " << digits;
    }
    EXPECT_EQ(suits, reach::SuitNumbering::kSuits);
}

TEST(ListenReach, CountsNoHandHoldsAreLeftToTheAnalysis) {
    // Five copies of one tile: not a real hand, so never turned away here.
    EXPECT_EQ(exchangeOutKinds(KindCounts(std::vector<int>{0, 0, 0, 0, 0})), 0x1Fu);
}

}  // namespace
}  // namespace hk
