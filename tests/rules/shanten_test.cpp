/*
 * Checks the count of tiles from ready against hand-written answers and, on seeded random hands,
 * against the exhaustive search in `ref`. The crafted cases run through both functions, so they
 * also test the search that the other tests rely on. Those tests choose the rules and a hand maker
 * and pass them to checkAgainstReference, which does the comparing. Seeds come from the loop
 * variables, so a failing hand comes up again on the next run.
 */
#include "table/rules/shanten.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "listen_notation.hpp"
#include "shanten_reference.hpp"

namespace hk {
namespace {

namespace ref = shantenreference;

HandCounts handOf(const std::string& text) { return countFaces(notation::tiles(text)); }

std::string describe(const HandCounts& hand, const ShantenRules& rules) {
    std::string out = "melds " + std::to_string(rules.melds) +
                      (rules.sevenPairs ? " seven pairs" : "") + ", hand";
    for (int slot = 0; slot < kFaceSlots; ++slot)
        for (int k = 0; k < hand[slot]; ++k) out += " " + std::to_string(slot + 1);
    return out;
}

TEST(Shanten, CraftedHands) {
    struct Case {
        const char* hand;
        int melds;
        bool sevenPairs;
        int expected;
    };
    // -1 is a complete hand and 0 a ready one. In the last case no two tiles fit one set, so four
    // sets and a pair keep 5 tiles and give 13 - 5 = 8; the thirteen orphans keep 1p, 9m and four
    // honours, and 13 - 6 = 7 is the smaller.
    const Case cases[] = {
        {"123p 456p 789p 123s 11m", 0, false, -1},
        {"123p 456p 789p 123s 1m", 0, false, 0},    // a single waiting for its pair
        {"123p 456p 78p 123s 11m", 0, false, 0},    // an open partial run
        {"123p 456p 7p 9s 123s 11m", 0, false, 1},  // two singles
        {"1111p 234s 567s 789m", 0, false, 1},      // the single's four copies are all held
        {"1111p 23p 567s 789m 5z", 0, false, 0},    // a pong and a chow of four copies
        {"19p 19s 19m 1234567z 1p", 0, false, -1},  // thirteen orphans
        {"19p 19s 19m 1234567z", 0, false, 0},      // thirteen orphans waiting on all 13
        {"19p 19s 19m 123456z 2p", 0, false, 1},
        {"11p 22p 33s 44s 55m 66m 77z", 0, true, -1},  // seven pairs
        {"1111p 22p 33s 44s 55m 66m", 0, true, -1},    // four of a face are two pairs
        {"1111p 22p 33s 44s 55m 6m 9m", 0, true, 0},
        {"11p 22p 33s 44s 58m 69m 7z", 0, true, 2},
        {"456p 789s 11m", 2, false, -1},  // two melds claimed
        {"456p 79s 11m", 2, false, 0},
        {"11m", 4, false, -1},
        {"1m 5z", 4, false, 0},
        {"147p 258s 369m 1357z", 0, false, 7},
    };
    for (const Case& c : cases) {
        const ShantenRules rules{c.melds, c.sevenPairs};
        EXPECT_EQ(shanten(handOf(c.hand), rules), c.expected) << c.hand;
        EXPECT_EQ(ref::shanten(handOf(c.hand), rules), c.expected) << "reference: " << c.hand;
    }
}

// Hands of every kind, each checked against the exhaustive search: the count itself, and for a
// hand of a tile more than ready, the count after each discard.
void checkAgainstReference(int hands, int seed,
                           const std::function<HandCounts(std::mt19937&)>& make,
                           const ShantenRules& rules) {
    std::mt19937 random(static_cast<unsigned>(seed));
    // With 2 melds a ready hand has 13 - 6 = 7 tiles, so only hands of 8 go on to the discard
    // check.
    const int readySize = 13 - 3 * rules.melds;
    for (int k = 0; k < hands; ++k) {
        const HandCounts hand = make(random);
        int size = 0;
        for (uint8_t c : hand) size += c;
        // A failed ASSERT leaves only this function, so the calling test goes on with its next
        // settings.
        ASSERT_EQ(shanten(hand, rules), ref::shanten(hand, rules)) << describe(hand, rules);
        if (size != readySize + 1) continue;
        const auto after = discardShanten(hand, rules);
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (hand[slot] == 0) {
                ASSERT_EQ(after[slot], kNotHeld);
                continue;
            }
            HandCounts without = hand;
            --without[slot];
            ASSERT_EQ(after[slot], ref::shanten(without, rules))
                << describe(hand, rules) << " discarding " << slot + 1;
        }
    }
}

// The seed leaves out sevenPairs, so the same hands are counted with and without that form. With
// melds above 0 the search ignores the flag, and the fast count has to agree.
TEST(Shanten, RandomHandsMatchTheSearch) {
    for (bool sevenPairs : {false, true}) {
        for (int melds = 0; melds <= 3; ++melds) {
            const ShantenRules rules{melds, sevenPairs};
            for (int extra = 0; extra <= 1; ++extra) {
                const int size = 13 - 3 * melds + extra;
                checkAgainstReference(
                    120, 100 + melds * 2 + extra,
                    [size](std::mt19937& r) { return ref::randomHand(r, size); }, rules);
            }
        }
    }
}

TEST(Shanten, NearReadyHandsMatchTheSearch) {
    for (bool sevenPairs : {false, true}) {
        for (int melds = 0; melds <= 3; ++melds) {
            const ShantenRules rules{melds, sevenPairs};
            for (int swaps = 0; swaps <= 3; ++swaps) {
                for (int extra = 0; extra <= 1; ++extra) {
                    checkAgainstReference(
                        60, 200 + melds * 16 + swaps * 2 + extra,
                        [&](std::mt19937& r) {
                            // 4 - melds sets and a pair make 14 - 3 * melds tiles, one more than
                            // ready. Swaps keep that size; dropping a tile when extra is 0 brings
                            // it down to ready size, where the discard check is skipped.
                            HandCounts hand = ref::completeHand(r, 4 - melds);
                            ref::swapTiles(r, hand, swaps);
                            if (extra == 0) ref::dropTile(r, hand);
                            return hand;
                        },
                        rules);
                }
            }
        }
    }
}

// Only hands without melds, as the search tries orphans and seven pairs for these alone.
TEST(Shanten, SpecialFormsMatchTheSearch) {
    for (bool sevenPairs : {false, true}) {
        const ShantenRules rules{0, sevenPairs};
        for (int swaps = 0; swaps <= 4; ++swaps) {
            for (int extra = 0; extra <= 1; ++extra) {
                const auto near = [&](HandCounts (*form)(std::mt19937&)) {
                    // `form` is a parameter of `near` and gone once that returns, so it is
                    // captured by copy; swaps and extra belong to the loops and outlive the check.
                    return [&, form](std::mt19937& r) {
                        HandCounts hand = form(r);
                        ref::swapTiles(r, hand, swaps);
                        if (extra == 0) ref::dropTile(r, hand);
                        return hand;
                    };
                };
                checkAgainstReference(60, 300 + swaps * 2 + extra, near(ref::sevenPairsHand),
                                      rules);
                checkAgainstReference(60, 400 + swaps * 2 + extra, near(ref::orphansHand), rules);
            }
        }
    }
}

TEST(Shanten, CountFacesLeavesOutFlowers) {
    // Ids 0 and 1 are copies of the face in slot 0, and 135 falls in slot 33. The total of 3 shows
    // that 136, 143 and -1 were counted in no other slot either.
    const HandCounts counts = countFaces(std::vector<int>{0, 1, 135, 136, 143, -1});
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[33], 1);
    int total = 0;
    for (uint8_t c : counts) total += c;
    EXPECT_EQ(total, 3);
}

}  // namespace
}  // namespace hk
