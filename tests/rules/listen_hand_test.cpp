/*
 * Checks listen, which takes a hand about to discard and returns the discards that leave it ready,
 * with the faces each one waits on. The cases write hands as text, and expectcases compares the
 * options and the speciallisten number: 0 for ordinary hands, 1 for orphans, 2 for seven pairs, 3
 * for unrelated tiles. Option lists are compared in order, so a change in search order fails here
 * even if the same waits are found. The table mode decides which special shapes are tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/listen_notation.hpp"
#include "table/rules/listen.hpp"

namespace hk {
namespace {

using notation::face;
using notation::tile;
using notation::tiles;
using Options = std::vector<std::vector<int>>;

// A hand with no ready discard yields one option holding just -1, not an empty list.
const Options kNotReady = {{-1}};

// The face indexes of the orphans, in the order the waits list them.
const std::vector<int> kOrphans = {1, 9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34};

// An option is one flat list: the discarded tile number first, then the waits as face indexes.
// Tiles count from 0 with four per face, while faces count from 1, so the two must not be mixed
// up.
std::vector<int> option(int discard, std::vector<int> waits) {
    waits.insert(waits.begin(), discard);
    return waits;
}

struct Case {
    std::string name;
    std::string hand;
    int hkorgd;
    Options expected;
    int speciallisten;
};

void expectcases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const ListenResult result = listen(tiles(c.hand), RuleSet(c.hkorgd));
        EXPECT_EQ(result.options.lists(), c.expected) << c.name;
        EXPECT_EQ(result.speciallisten, c.speciallisten) << c.name;
    }
}

// Options follow tile order, not the order of the text: 2344445678999p 1p lists the 1p first. The
// waits inside an option need not ascend, as nine gates shows with 2, 5, 8, 1, 9, 3, 6, 4, 7. A
// wait needs a copy that the hand does not hold: with 9999p and 8s, dropping the 8s would leave
// only a fifth 9p to wait for, so only the four 9p discards appear. An 8-tile hand is read as
// having two melds on the table.
TEST(Listen, OrdinaryHands) {
    expectcases({
        {"sets, an open run in suit 1 and a pair: only the 9 leaves it ready",
         "111p 234p 678p 34s 55m 9m",
         1,
         {option(tile("9m"), {11, 14})},
         0},
        {"each copy of a discard gives its own option; singles wait for their pair",
         "123p 456p 789p 34s 555m",
         1,
         {option(tile("3s"), {13}), option(tile("4s"), {12}), option(tile("5m", 0), {11, 14}),
          option(tile("5m", 1), {11, 14}), option(tile("5m", 2), {11, 14})},
         0},
        {"two pairs in two kinds wait on both pair faces",
         "123p 456p 789p 55s 11z 9m",
         1,
         {option(tile("9m"), {14, 28})},
         0},
        // 1112-3 reads as pair 11 + chow 123, but also as pong 111 + run 23: with the east pair
        // as the pair the 4 completes the hand, so it is a wait as well.
        {"a pair part that also holds a run adds the run's waits",
         "111p 23p 456s 789s 11z 9m",
         1,
         {option(tile("9m"), {1, 4, 28})},
         0},
        {"an honour single waits for its pair",
         "123p 456p 789p 123s 1z 9m",
         1,
         {option(tile("9m"), {28}), option(tile("1z"), {27})},
         0},
        {"nine gates waits on all nine faces; dropping its 2, 5 or 8 waits on the 5s",
         "1112345678999p 5s",
         1,
         {option(tile("2p"), {14}), option(tile("5p"), {14}), option(tile("8p"), {14}),
          option(tile("5s"), {2, 5, 8, 1, 9, 3, 6, 4, 7})},
         0},
        {"the fresh tile may stand last",
         "123p 456p 789p 34s 5m 9m 5m",
         2,
         {option(tile("9m"), {11, 14})},
         0},
        {"a hand with melds: 8 tiles",
         "234p 678p 5s 9s",
         1,
         {option(tile("5s"), {18}), option(tile("9s"), {14})},
         0},
        // 13 is not 14 less 3 per meld: whatever it discards, no tile makes a winning hand.
        {"a 13-tile hand is never ready, though its three pair parts weigh 3",
         "11123p 11123s 11z 9m", 1, kNotReady, 0},
        // The discard's part cannot be read within the bounds left by the others; it must not
        // count as an empty part.
        {"three pairs and two honour singles", "55p 77s 99m 1z 3z", 1, kNotReady, 0},
        {"a pair short in every kind", "123p 55p 44s 77m 2z 4z 555z", 1, kNotReady, 0},
        {"two pongs of honours beside broken suits", "33p 345s 89s 66m 333z 66z", 1, kNotReady, 0},
        {"no wait on a face whose four copies the hand holds",
         "234p 9999p 8s 888m 111z",
         1,
         {option(tile("9p", 0), {17}), option(tile("9p", 1), {17}), option(tile("9p", 2), {17}),
          option(tile("9p", 3), {17})},
         0},
        {"a four-copy face drops out of nine gates' waits",
         "2344445678999p 1p",
         1,
         {option(tile("1p"), {2, 5, 8, 9, 1, 3, 6, 7}), option(tile("2p"), {1, 2}),
          option(tile("3p"), {3}), option(tile("4p", 0), {5, 8, 4, 9, 3, 6, 7}),
          option(tile("4p", 1), {5, 8, 4, 9, 3, 6, 7}),
          option(tile("4p", 2), {5, 8, 4, 9, 3, 6, 7}),
          option(tile("4p", 3), {5, 8, 4, 9, 3, 6, 7}), option(tile("5p"), {1, 5}),
          option(tile("6p"), {3, 6}), option(tile("7p"), {8, 7}), option(tile("8p"), {1, 7, 8}),
          option(tile("9p", 0), {9, 3, 6}), option(tile("9p", 1), {9, 3, 6}),
          option(tile("9p", 2), {9, 3, 6})},
         0},
        {"a random hand is not ready", "147p 258s 369m 1357z", 1, kNotReady, 0},
        {"five pairs with a meld are no ready hand", "11p 33p 55p 77s 99s 1z", 3, kNotReady, 0},
    });
}

// The second case holds a pair of 1p and lacks 7z, so once the 5p goes, only face 34 completes it.
// The missing face is the only wait because the pair is already there.
TEST(Listen, ThirteenOrphansAtEveryTable) {
    const std::string all13 = "19p 19s 19m 1234567z";
    for (int hkorgd : {1, 2, 3, 5}) {
        expectcases({
            {"thirteen faces after the discard wait on all",
             all13 + " 5p",
             hkorgd,
             {option(tile("5p"), kOrphans)},
             1},
            {"a pair and one face missing wait on that face",
             "119p 19s 19m 123456z 5p",
             hkorgd,
             {option(tile("5p"), {34})},
             1},
        });
    }
    // A complete hand: each discard of the pair's face keeps all 13, any other orphan waits on
    // itself, which the first draw reads as 14 options.
    const ListenResult complete = listen(tiles(all13 + " 1p"), RuleSet(1));
    // Two copies of 1p and twelve other orphans make 14 options.
    ASSERT_EQ(complete.options.size(), 14u);
    EXPECT_EQ(complete.options.lists()[0], option(tile("1p", 0), kOrphans));
    // The second 1p is written last in the hand but comes second here, next to its twin.
    EXPECT_EQ(complete.options.lists()[1], option(tile("1p", 1), kOrphans));
    // Without the 9p the hand still has its pair of 1p, so only the 9p itself brings it back.
    EXPECT_EQ(complete.options.lists()[2], option(tile("9p"), {9}));
    EXPECT_EQ(complete.options.lists()[13], option(tile("7z"), {34}));
    EXPECT_EQ(complete.speciallisten, 1);
}

// Waits of the seven pairs reading come before the ordinary ones. In the last hand, dropping the
// 9m leaves six pairs and a single 5m, hence 5m first. The same tiles also read as 444m 456m 666m
// with the pairs 44p and 55z, which adds 4p and 5z. Dropping the 5m breaks the ordinary reading,
// so only the 9m is left.
TEST(Listen, SevenPairsOnlyAtGuangdongAndFifthTables) {
    const std::string pairs = "11p 33p 55p 77s 99s 22m 1z 3z";
    for (int hkorgd : {3, 4, 5}) {
        expectcases({
            {"the other single is the wait",
             pairs,
             hkorgd,
             {option(tile("1z"), {30}), option(tile("3z"), {28})},
             2},
            {"four of a face count as two pairs",
             "1111p 55p 77s 99s 22m 1z 3z",
             hkorgd,
             {option(tile("1z"), {30}), option(tile("3z"), {28})},
             2},
            {"seven pairs keep the ordinary options, discard by discard",
             "1122334455667p 9s",
             hkorgd,
             {option(tile("1p", 0), {18}), option(tile("1p", 1), {18}), option(tile("4p", 0), {18}),
              option(tile("4p", 1), {18}), option(tile("7p"), {18}), option(tile("9s"), {7, 1, 4})},
             2},
            {"a hand ready both ways waits on both readings' faces",
             "44p 4444m 5m 6666m 9m 55z",
             hkorgd,
             {option(tile("5m"), {face("9m")}),
              option(tile("9m"), {face("5m"), face("4p"), face("5z")})},
             2},
        });
    }
    // Mode 0 behaves like modes 1 and 2 here. The second hand is also ready through ordinary
    // chows, so leaving out seven pairs must not remove those options.
    for (int hkorgd : {0, 1, 2}) {
        expectcases({{"no seven pairs at Hong Kong tables", pairs, hkorgd, kNotReady, 0}});
        const ListenResult ordinary = listen(tiles("1122334455667p 9s"), RuleSet(hkorgd));
        EXPECT_EQ(ordinary.speciallisten, 0);
        EXPECT_GT(ordinary.options.size(), 1u);
    }
}

// A far face lies at least three steps from every held tile of its suit. After dropping the 1p,
// the dots are 2 and 7 and no dot face qualifies; after dropping the 2p they are 1 and 7, and 4 is
// three away from both. Faces 33 and 34 are the honours not held. With 4z doubled the hand already
// has its pair, so its own faces stop being waits and only far ones remain.
TEST(Listen, UnrelatedTilesOnlyAtGuangdongAndFifthTables) {
    // The faces left after dropping the 1p, in ascending order; the waits must keep this order.
    const std::vector<int> own13 = {face("2p"), face("7p"), 11, 14, 17, 21, 24,
                                    27,         28,         29, 30, 31, 32};
    std::vector<int> own13without2p = own13;
    // Dropping the 2p keeps the 1p instead, and as both come before 7p the list stays ascending.
    own13without2p[0] = face("1p");
    // The first list is taken by value, so own13 stays unchanged for the next table mode.
    auto with = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    for (int hkorgd : {3, 5}) {
        expectcases({
            // Only dropping the 1 or the 2 of dots breaks their run; with thirteen distinct faces
            // the hand waits on its own faces and then the far faces, ascending.
            {"thirteen distinct unrelated tiles",
             "127p 258s 369m 12345z",
             hkorgd,
             {option(tile("1p"), with(own13, {33, 34})),
              option(tile("2p"), with(own13without2p, {4, 33, 34}))},
             3},
            {"a doubled face waits on far faces only",
             "127p 258s 369m 12344z",
             hkorgd,
             {option(tile("1p"), {32, 33, 34}), option(tile("2p"), {4, 32, 33, 34})},
             3},
            {"a face held three times fails", "147p 258s 369m 14444z", hkorgd, kNotReady, 0},
        });
    }
    expectcases(
        {{"no unrelated tiles at Hong Kong tables", "127p 258s 369m 12345z", 2, kNotReady, 0}});
}

TEST(Listen, OnlyTilesCanBeAnalysed) {
    // These 13 tiles are ready on their own, waiting on the 2 and 5 of bamboo, so a failed result
    // must come from the stray value added below.
    std::vector<int> hand = tiles("111p 234p 678p 34s 55m");
    // Tiles run from 0 to 135: 136 and 143 are flowers, and 144 and -1 lie outside the set. One
    // such value makes listen refuse the whole hand instead of skipping it.
    for (int stray : {136, 143, 144, -1}) {
        std::vector<int> h = hand;
        h.push_back(stray);
        const ListenResult result = listen(h, RuleSet(5));
        EXPECT_EQ(result.options.lists(), kNotReady) << stray;
        EXPECT_EQ(result.speciallisten, 0) << stray;
    }
    // An empty hand gets the same single -1 option, so callers see one form of not ready.
    EXPECT_EQ(listen({}, RuleSet(1)).options.lists(), kNotReady);
}

}  // namespace
}  // namespace hk
