/*
 * Checks the hints for which tile to discard, which rank each possible discard by how close the
 * rest is to ready and how many useful tiles remain. Two tests work out small hands by hand; the
 * third compares the hints with referenceUseful, a plain search that tries every draw. Hands and
 * tiles in view are count arrays by slot, starting at 0, while faces start at 1, so code crossing
 * between them adds or subtracts 1.
 */
#include "table/rules/hint.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "listen_notation.hpp"
#include "shanten_reference.hpp"

namespace hk {
namespace {

namespace ref = shantenreference;

HandCounts handOf(const std::string& text) { return countFaces(notation::tiles(text)); }

// Faces start at 1, so bit 0 stays unused, matching the masks that the hints return.
uint64_t bit(const std::string& face) { return uint64_t{1} << notation::face(face); }

// Up to `most` further tiles from what the hand leaves, as if discarded or melded elsewhere.
HandCounts randomInView(std::mt19937& random, const HandCounts& hand, int most) {
    // One entry per copy not in the hand, so a shuffled prefix can never put a fifth copy of a
    // face in play.
    std::vector<int> rest;
    for (int slot = 0; slot < kFaceSlots; ++slot)
        for (int k = hand[slot]; k < 4; ++k) rest.push_back(slot);
    std::shuffle(rest.begin(), rest.end(), random);
    HandCounts inView{};
    // The loop does not check the size of rest, so most must not exceed the tiles left over. The
    // 40 used below is far less than a 14-tile hand leaves.
    const int n = ref::pick(random, most + 1);
    for (int k = 0; k < n; ++k) ++inView[rest[k]];
    return inView;
}

// The useful tiles by the exhaustive search: every face with a copy left whose draw lowers the
// hand's tiles from ready.
UsefulTiles referenceUseful(const HandCounts& hand, const ShantenRules& rules,
                            const HandCounts& unseen) {
    UsefulTiles out;
    out.shanten = ref::shanten(hand, rules);
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        // A face with no unseen copy cannot be drawn, and a hand already holding four would
        // otherwise reach an impossible fifth.
        if (unseen[slot] == 0 || hand[slot] == 4) continue;
        HandCounts drawn = hand;
        ++drawn[slot];
        if (ref::shanten(drawn, rules) < out.shanten) {
            // The count adds copies while the mask marks faces: a useful face with 3 copies unseen
            // adds 3 to the count but sets a single bit.
            out.count += unseen[slot];
            out.faces |= uint64_t{1} << (slot + 1);
        }
    }
    return out;
}

TEST(DiscardHints, ReadyHandCountsItsWinningTilesLeft) {
    // 13 14 of bamboo wait on 12 and 15; two 12s and one 15 are in view, one 14 in the hand.
    const HandCounts hand = handOf("111p 234p 678p 34s 55m 9m");
    HandCounts inView{};
    inView[notation::face("2s") - 1] = 2;
    inView[notation::face("5s") - 1] = 1;
    const auto hints = discardHints(hand, {}, unseenCounts(hand, inView));
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints[0].face, notation::face("9m"));
    EXPECT_EQ(hints[0].after.shanten, 0);
    // Two of the four 2s and one of the four 5s are in view, leaving 2 and 3.
    EXPECT_EQ(hints[0].after.count, 2 + 3);
    EXPECT_EQ(hints[0].after.faces, bit("2s") | bit("5s"));
    // Every face held has its hint, and the order is by closeness, then by useful tiles.
    EXPECT_EQ(hints.size(), 11u);
    for (size_t k = 1; k < hints.size(); ++k) {
        const UsefulTiles &a = hints[k - 1].after, &b = hints[k].after;
        EXPECT_TRUE(a.shanten < b.shanten || (a.shanten == b.shanten && a.count >= b.count));
    }
}

TEST(DiscardHints, AFaceWithEveryCopySeenIsNotUseful) {
    const HandCounts hand = handOf("111p 234p 678p 99s 55m 1z");
    HandCounts inView{};
    // The other two copies are in the hand, so none is left to draw.
    inView[notation::face("5m") - 1] = 2;  // the pair waits on 9s and 5m, but 5m is gone
    const auto hints = discardHints(hand, {}, unseenCounts(hand, inView));
    EXPECT_EQ(hints[0].face, notation::face("1z"));
    EXPECT_EQ(hints[0].after.faces, bit("9s"));
    EXPECT_EQ(hints[0].after.count, 2);
}

TEST(DiscardHints, MatchTheSearchOnRandomAndNearReadyHands) {
    // With a fixed seed, the k printed on failure leads back to the same hand on the same standard
    // library.
    std::mt19937 random(17);
    for (int k = 0; k < 48; ++k) {
        const int melds = k % 3 == 2 ? 1 : 0;
        // The second rule is on for odd k, so the seven pairs hands of case 1 and the
        // near-complete hands of the default case are searched with it on.
        const ShantenRules rules{melds, k % 2 == 1};
        HandCounts hand;
        switch (k % 4) {
            case 0:
                hand = ref::randomHand(random, 14 - 3 * melds);
                break;
            case 1:
                hand = ref::sevenPairsHand(random);
                ref::swapTiles(random, hand, 2);
                break;
            case 2:
                hand = ref::orphansHand(random);
                ref::swapTiles(random, hand, 3);
                break;
            default:
                hand = ref::completeHand(random, 4 - melds);
                ref::swapTiles(random, hand, 1 + k % 3);
                break;
        }
        // One meld leaves 14 - 3 = 11 concealed tiles, too few for thirteen orphans, so a random
        // hand takes the place of the orphans hand. This first happens at k = 2.
        if (melds > 0 && k % 4 == 2) hand = ref::randomHand(random, 14 - 3 * melds);
        // Unseen copies are counted from the hand before the discard. The thrown tile therefore
        // stays seen and is not offered again as a useful draw.
        const HandCounts unseen = unseenCounts(hand, randomInView(random, hand, 40));
        const auto hints = discardHints(hand, rules, unseen);
        for (const DiscardHint& hint : hints) {
            HandCounts without = hand;
            --without[hint.face - 1];
            const UsefulTiles expected = referenceUseful(without, rules, unseen);
            ASSERT_EQ(hint.after.shanten, expected.shanten) << k << " face " << hint.face;
            ASSERT_EQ(hint.after.count, expected.count) << k << " face " << hint.face;
            ASSERT_EQ(hint.after.faces, expected.faces) << k << " face " << hint.face;
            // Asking about the remaining hand directly must agree with the result reached through
            // the discard list.
            const UsefulTiles direct = usefulTiles(without, rules, unseen);
            ASSERT_EQ(direct.count, expected.count) << k << " face " << hint.face;
            ASSERT_EQ(direct.faces, expected.faces) << k << " face " << hint.face;
        }
    }
}

}  // namespace
}  // namespace hk
