// The notation as the tests write hands: faces and runs of tiles.

#include "notation/hand_notation.hpp"

#include <gtest/gtest.h>

namespace hk {
namespace {

TEST(HandNotation, HonoursAreOneKindWindsFirst) {
    EXPECT_EQ(faceIndexOf("1z"), 28) << "east";
    EXPECT_EQ(faceIndexOf("4z"), 31) << "north";
    EXPECT_EQ(faceIndexOf("5z"), 32) << "中";
    EXPECT_EQ(faceIndexOf("7z"), 34) << "白";
    EXPECT_EQ(faceIndexOf("9m"), 27);
    EXPECT_EQ(faceName(Face(32)), "5z");
}

// Ids count from 0 with four to a face, so an id is (face - 1) * 4 + copy: 5z is face 32, giving
// 31 * 4 = 124. The later 1p gets 2 because 11p already took copies 0 and 1.
TEST(HandNotation, ARunOfTilesTakesEachFacesNextCopy) {
    EXPECT_EQ(tileIds("11p 5z 1p"), (std::vector<int>{0, 1, 124, 2}));
    EXPECT_EQ(tileIds("123s"), (std::vector<int>{36, 40, 44}));
}

TEST(HandNotation, WhatIsNoFaceOrNoRunIsRefused) {
    for (const char* text : {"12p", "1f", "8z", "", "5x"})
        EXPECT_THROW(faceIndexOf(text), NotationError) << text;
    // 11111p asks for a fifth copy of a face that has four.
    for (const char* text : {"[555m]", "11p+2p", "1f", "11111p", "Pd1"})
        EXPECT_THROW(tileIds(text), NotationError) << text;
}

}  // namespace
}  // namespace hk
