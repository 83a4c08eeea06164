#include "table/rules/strong_policy.hpp"

#include <gtest/gtest.h>

#include <string>

#include "listen_notation.hpp"
#include "table/rules/strong_fan.hpp"

namespace hk {
namespace {

// Seat 2 at a Hong Kong table without a minimum, nothing in view unless a case adds it.
SeatView viewWith(const std::string& hand, int hkorgd = 1, int fanrequired = 0) {
    SeatView view;
    view.seat = 2;
    view.hand = notation::tiles(hand);
    view.poswind = 4;
    view.wind = 1;
    view.boss = 1;
    view.hkorgd = hkorgd;
    view.fanrequired = fanrequired;
    view.wallLeft = 60;
    view.flowers = {137};  // a flower of another seat's wind: no fan for it
    return view;
}

int discardedFace(const SeatView& view) {
    const int at = strongDiscard(view);
    EXPECT_GE(at, 0);
    return faceIndex(view.hand[static_cast<size_t>(at)]);
}

// The tiles of `text` as copies counted down from the fourth, which a hand written in the
// notation (copies counted up from the first) does not hold unless it holds a face four times.
std::vector<int> seenCopies(const std::string& text) {
    std::vector<int> tiles;
    for (int tile : notation::tiles(text)) tiles.push_back(tile - 2 * (tile % 4) + 3);
    return tiles;
}

TEST(StrongPolicy, DiscardsTheTileThatKeepsTheMostWinningTiles) {
    struct Case {
        const char* hand;
        const char* thrown;  // by seat 3
        const char* expected;
    };
    const Case cases[] = {
        // Keeping 34m waits on 2m and 5m (8 tiles), keeping 46m on 5m only (4).
        {"123p 456p 789p 11s 346m", "", "6m"},
        // Three 2m and two 5m gone: 34m keeps 3 tiles, 46m 2.
        {"123p 456p 789p 11s 346m", "222m 55m", "6m"},
        // All four 2m gone: 13m waits on nothing, 35m on four 4m.
        {"123p 456p 789p 11s 135m", "2222m", "1m"},
    };
    for (const Case& c : cases) {
        SeatView view = viewWith(c.hand);
        view.discards[2] = seenCopies(c.thrown);
        EXPECT_EQ(discardedFace(view), notation::face(c.expected)) << c.hand << " / " << c.thrown;
    }
}

TEST(StrongPolicy, RefusesAPongThatBreaksAReadyHand) {
    // Ready on 1m and 4m; a pong of 7p would leave a single waiting for its pair.
    const SeatView ready = viewWith("123p 456s 789s 23m 77p");
    EXPECT_EQ(strongClaim(ready, Tile(notation::tile("7p", 2)), true).kind, Claim::none);
    // One from ready with two pairs: the pong makes it ready.
    const SeatView near = viewWith("123p 456s 77p 55m 23m 9s");
    EXPECT_EQ(strongClaim(near, Tile(notation::tile("7p", 2)), false).kind, Claim::pong);
    // Two from ready with a seat declared: the pong still brings the hand nearer, and the seats
    // it passes over lose their turn.
    SeatView threatened = viewWith("123p 456s 77p 55m 2m 9s 1z");
    threatened.declared[2] = true;
    EXPECT_EQ(strongClaim(threatened, Tile(notation::tile("7p", 2)), false).kind, Claim::pong);
    // A chow that completes the only partial run of a hand one from ready.
    const SeatView chow = viewWith("123p 456s 789s 11m 46m 9p");
    const ClaimChoice taken = strongClaim(chow, Tile(notation::tile("5m", 0)), true);
    ASSERT_EQ(taken.kind, Claim::chow);
    EXPECT_EQ(faceIndex(chow.hand[static_cast<size_t>(taken.first)]), notation::face("4m"));
    EXPECT_EQ(faceIndex(chow.hand[static_cast<size_t>(taken.second)]), notation::face("6m"));
    EXPECT_EQ(strongClaim(chow, Tile(notation::tile("5m", 0)), false).kind, Claim::none)
        << "only the seat after the discarder may chow";
}

TEST(StrongPolicy, KeepsOutOfADeclaredHandsWaitWhenASafeTileExists) {
    // Far from ready; the hand's loosest tile is the lone 5s, but seat 3 has declared ready and
    // has thrown 9m and the white dragon, which the hand also holds.
    SeatView view = viewWith("19p 5s 9s 2m 789m 13z 5z 7z 3p");
    view.declared[2] = true;
    view.discards[2] = {notation::tile("9m", 1), notation::tile("7z", 1), notation::tile("4s", 0)};
    const auto safe = [](int face) {
        return face == notation::face("9m") || face == notation::face("7z");
    };
    const int face = discardedFace(view);
    EXPECT_TRUE(safe(face)) << face;
    // Without the declaration the hand plays for itself and throws another tile.
    view.declared[2] = false;
    const int own = discardedFace(view);
    EXPECT_FALSE(safe(own)) << own;
}

TEST(StrongPolicy, ThrowsATileTheDeclaredSeatLetPassSinceItsDeclaration) {
    // Far from ready; seat 3 has declared ready, and seat 4 has thrown a 5s, which seat 3 did not
    // win on if seat 4 threw it after the declaration. Every other tile of the hand may be a
    // wait.
    SeatView view = viewWith("19p 5s 9s 2m 789m 13z 5z 7z 3p");
    view.declared[2] = true;
    view.discards[2] = {notation::tile("4s", 0), notation::tile("6p", 0)};
    view.discards[3] = {notation::tile("1s", 0), notation::tile("5s", 1)};
    view.declaredAt[2] = {0, 0, 1, 1};  // 4s before, 6p the declaring discard, then the 5s
    EXPECT_EQ(discardedFace(view), notation::face("5s"));
    // A 5s thrown before the declaration proves nothing.
    view.declaredAt[2] = {0, 0, 1, 2};
    EXPECT_NE(discardedFace(view), notation::face("5s"));
}

TEST(StrongPolicy, AReadyHandClaimsForMoreWinningTiles) {
    // Ready on the last 1m and west (seat 3 has just thrown one of them); after a pong of
    // west, worth nothing to seat 2, and the 9s thrown, it waits on 6s and 9s instead.
    SeatView view = viewWith("123p 456s 789s 11m 33z");
    const int west = notation::tile("3z", 2);
    view.discards[2] = {notation::tile("1m", 2), west};
    EXPECT_EQ(strongClaim(view, Tile(west), false).kind, Claim::pong);
    // Ready on 3m and 6m, the same pong leaves a narrower wait at best.
    view.hand = notation::tiles("123p 456s 789s 45m 33z");
    EXPECT_EQ(strongClaim(view, Tile(west), false).kind, Claim::none);
}

TEST(StrongPolicy, NeverTakesAWinBelowTheTablesMinimum) {
    // All chows and a pair, no flowers of its own wind: 0 fan at a Hong Kong table of three.
    const SeatView chicken = viewWith("123p 456p 789s 234m 5m", 2, 3);
    const std::vector<int> waits = {notation::face("5m")};
    EXPECT_FALSE(strongTakesWin(chicken, Tile(notation::tile("5m", 2)), false, Seat(3), waits));
    EXPECT_TRUE(strongTakesWin(viewWith("123p 456p 789s 234m 5m"), Tile(notation::tile("5m", 2)),
                               false, Seat(3), waits))
        << "without a minimum every win counts";
    // Pongs of the red and green dragons and a one-suit hand: well above three.
    const SeatView big = viewWith("555z 666z 123p 456p 9p", 2, 3);
    EXPECT_TRUE(
        strongTakesWin(big, Tile(notation::tile("9p", 1)), false, Seat(3), {notation::face("9p")}));
}

TEST(StrongPolicy, MakesAConcealedKongOnlyWhenTheHandLosesNothing) {
    // Four 1p as a pong and a spare: the kong keeps the hand as near.
    EXPECT_TRUE(
        strongMakesKong(viewWith("1111p 456p 789s 23m 55m"), Face(notation::face("1p")), true));
    // Four 3p used as two chows' middle and a pair: the kong breaks them.
    EXPECT_FALSE(
        strongMakesKong(viewWith("23333p 44p 789s 55m 9m"), Face(notation::face("3p")), true));
}

TEST(StrongPolicy, TheSameViewGivesTheSameDecision) {
    const SeatView view = viewWith("19p 5s 9s 2m 789m 13z 5z 7z 3p");
    const int first = strongDiscard(view);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(strongDiscard(view), first);
}

// At a Guangdong table of three fan, after a pong of 5p: a single 1z waits for a pair worth
// nothing, a single 5s for an all-simples hand (斷么, three fan).
TEST(StrongPolicy, PlaysForAHandThatReachesTheMinimum) {
    SeatView view = viewWith("234p 678s 456m 1z 5s", 3, 3);
    const std::vector<int> pong = {notation::tile("5p", 0), notation::tile("5p", 1),
                                   notation::tile("5p", 2)};
    view.melds[1] = {pong};
    view.meldRows = {WinRow{4, 0, 0, 4, 4, 4, 0}};
    EXPECT_EQ(discardedFace(view), notation::face("1z"));

    SeatView waitsOnHonour = view;
    waitsOnHonour.hand = notation::tiles("234p 678s 456m 1z");
    EXPECT_EQ(reachableShanten(waitsOnHonour, countFaces(waitsOnHonour.hand)), 1)
        << "ready, but on a hand below the minimum";
    waitsOnHonour.fanrequired = 0;
    EXPECT_EQ(reachableShanten(waitsOnHonour, countFaces(waitsOnHonour.hand)), 0);
}

}  // namespace
}  // namespace hk
