/*
 * Pins where a seat's tiles are placed and how they are turned, for seats 1 to 4 and for a number
 * that is no seat. Constructing a player fills its slot lists and angles, which the tests compare
 * with fixed coordinates. Discards are also asked for through throwSlot, which must match
 * throwlistp inside the list and carry on with new rows beyond its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "table/rules/player.hpp"

namespace hk {
namespace {

// Here k counts discards from 0 and may lie past the end of throwlistp, where only throwSlot can
// answer.
struct SlotCase {
    int seat;
    size_t k;
    Vec3 expected;
};

TEST(PlayerLayout, SlotCountsPerSeat) {
    for (int p = 1; p <= 4; ++p) {
        const player seat{Seat(p)};
        EXPECT_EQ(seat.handlistp.size(), 14u) << p;
        EXPECT_EQ(seat.flowerlistp.size(), 8u) << p;
        EXPECT_EQ(seat.openlistp.size(), 4u) << p;
        // Seats 1 and 3 have two rows of 13 and seat 4 three rows of 8; seat 2 has rows of 8, 8
        // and 10.
        EXPECT_EQ(seat.throwlistp.size(), p == 4 ? 24u : 26u) << p;
    }
}

TEST(PlayerLayout, HandFlowerAndMeldSlots) {
    const player s1{Seat(1)}, s2{Seat(2)}, s3{Seat(3)}, s4{Seat(4)};
    // The drawn tile stands slightly apart in seat 1: hand slots step by 8 from 46 down to -50,
    // then the last one jumps 9 to -59.
    const std::vector<std::tuple<const char*, Vec3, Vec3>> cases = {
        {"seat 1 hand 0", s1.handlistp[0], {46, 4, 30}},
        {"seat 1 hand 12", s1.handlistp[12], {-50, 4, 30}},
        {"seat 1 drawn slot", s1.handlistp[13], {-59, 4, 30}},
        {"seat 1 flower 3", s1.flowerlistp[3], {61, 3, 33}},
        {"seat 1 flower 7", s1.flowerlistp[7], {55, 6, 31}},
        {"seat 1 meld 3", s1.openlistp[3], {4, 3, 30}},
        {"seat 2 hand 13", s2.handlistp[13], {-60, 3, -32}},
        {"seat 2 flower 7", s2.flowerlistp[7], {-54, 3, -8}},
        {"seat 2 meld 0", s2.openlistp[0], {-54, 3, -13}},
        {"seat 3 hand 13", s3.handlistp[13], {22, 3, -34}},
        {"seat 3 flower 0", s3.flowerlistp[0], {-30, 3, -28}},
        {"seat 3 meld 1", s3.openlistp[1], {17, 3, -28}},
        {"seat 4 hand 13", s4.handlistp[13], {60, 3, 19}},
        {"seat 4 flower 7", s4.flowerlistp[7], {54, 3, -5}},
        {"seat 4 meld 3", s4.openlistp[3], {60, 3, -19}},
    };
    for (const auto& [name, actual, expected] : cases) EXPECT_EQ(actual, expected) << name;
}

TEST(PlayerLayout, Rotations) {
    // The middle angle turns the tiles towards their seat, while the first lays them face up at
    // -90 or face down at 90. Seat 1's hand shares the face-up angle; the other hands keep 0
    // there.
    const std::vector<std::tuple<int, Vec3, Vec3, Vec3>> cases = {
        {1, {-90, 0, 0}, {-90, 0, 0}, {90, 0, 0}},
        {2, {0, -90, 0}, {-90, -90, 0}, {90, -90, 0}},
        {3, {0, 180, 0}, {-90, 180, 0}, {90, 180, 0}},
        {4, {0, 90, 0}, {-90, 90, 0}, {90, 90, 0}},
    };
    for (const auto& [p, hand, up, down] : cases) {
        const player seat{Seat(p)};
        EXPECT_EQ(seat.handlistangle, hand) << p;
        EXPECT_EQ(seat.openupangle, up) << p;
        EXPECT_EQ(seat.opendownangle, down) << p;
    }
}

TEST(PlayerLayout, DiscardSlotsIncludingRowEnds) {
    const std::vector<SlotCase> cases = {
        {1, 0, {24, 3, 15}},   {1, 12, {-24, 3, 15}},  {1, 13, {24, 3, 10}},
        {1, 25, {-24, 3, 10}}, {2, 0, {-41, 3, 14}},   {2, 7, {-41, 3, -14}},
        {2, 8, {-36, 3, 14}},  {2, 16, {-31, 3, 14}},  {2, 25, {-31, 3, -22}},
        {3, 0, {-24, 3, -15}}, {3, 13, {-24, 3, -10}}, {3, 25, {24, 3, -10}},
        {4, 0, {41, 3, -14}},  {4, 15, {36, 3, 14}},   {4, 16, {31, 3, -14}},
        {4, 23, {31, 3, 14}},
    };
    for (const SlotCase& c : cases) {
        const player seat{Seat(c.seat)};
        EXPECT_EQ(seat.throwlistp[c.k], c.expected) << "seat " << c.seat << " slot " << c.k;
        EXPECT_EQ(seat.throwSlot(c.k), c.expected) << "seat " << c.seat << " slot " << c.k;
    }
}

TEST(PlayerLayout, DiscardsPastTheLastSlotStartFurtherRows) {
    // Further rows lie 5 units beyond the last. Seat 2's third row is longer, but its extra rows
    // go back to 8: discards 26 to 33 share x -26 and 34 opens the row at -21.
    const std::vector<SlotCase> cases = {
        {1, 26, {24, 3, 5}},    {1, 38, {-24, 3, 5}},  {1, 39, {24, 3, 0}},   {2, 26, {-26, 3, 14}},
        {2, 33, {-26, 3, -14}}, {2, 34, {-21, 3, 14}}, {3, 26, {-24, 3, -5}}, {3, 39, {-24, 3, 0}},
        {4, 24, {26, 3, -14}},  {4, 31, {26, 3, 14}},  {4, 32, {21, 3, -14}},
    };
    for (const SlotCase& c : cases) {
        EXPECT_EQ(player(Seat(c.seat)).throwSlot(c.k), c.expected)
            << "seat " << c.seat << " discard " << c.k;
    }
}

TEST(PlayerLayout, EveryDiscardOfALongHandGetsItsOwnPlace) {
    for (int p = 1; p <= 4; ++p) {
        const player seat{Seat(p)};
        std::set<std::tuple<float, float, float>> seen;
        for (size_t k = 0; k < 60; ++k) {
            const Vec3 v = seat.throwSlot(k);
            // insert reports false when the place is already taken, so two discards landing on one
            // spot fail here.
            EXPECT_TRUE(seen.insert({v.x, v.y, v.z}).second) << "seat " << p << " discard " << k;
        }
    }
}

TEST(PlayerLayout, OtherSeatNumbersHaveNoPlaces) {
    const player none{Seat(0)};
    EXPECT_TRUE(none.handlistp.empty());
    EXPECT_TRUE(none.throwlistp.empty());
    // With an empty slot list, throwSlot must return the zero vector rather than work out a row
    // from it.
    EXPECT_EQ(none.throwSlot(3), Vec3{});
    EXPECT_EQ(none.todotype, 10);
    EXPECT_EQ(none.aistate, 1);
    EXPECT_EQ(none.playermoney, 50000);
}

}  // namespace
}  // namespace hk
