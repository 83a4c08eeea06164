// Robbing a kong: a seat waiting on the tile of another seat's own kong may win on it.

#include "claims_scene.hpp"

namespace hk {
namespace {

constexpr int kFive = 5;  // face index of the fives of dots

class RobbingTable : public ClaimsTable {
  protected:
    const int five[4] = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    const int replacement = tileOf(28, 0);
    // Waits on the five or the eight beside its six and seven: chows, a pong and a pair beside.
    const std::vector<int> readyOnFive = {
        tileOf(6, 2),  tileOf(7, 2),  tileOf(10, 2), tileOf(11, 2), tileOf(12, 2),
        tileOf(15, 2), tileOf(16, 2), tileOf(17, 2), tileOf(24, 0), tileOf(24, 1),
        tileOf(24, 2), tileOf(13, 0), tileOf(13, 1)};

    // Seat 2 pongs the human's five, throws a tile of its own, and after a round of honours
    // draws the fourth five onto the pong. Seats 3 and 4 have declared and throw what they draw.
    // Seat 3 robs when `beforeTheDraw` gives it its waits.
    // With `humanReady` the human holds 6p 7p 44s 222m 444m 88m beside the five and draws 8m
    // first: a complete hand, which he passes; throwing the five leaves him waiting on 5p or 8p.
    void untilTheAddedKong(int mode, const std::function<void()>& beforeTheDraw,
                           bool humanReady = false) {
        openDealtByHuman(mode);
        std::vector<int> human{five[0]};
        int firstDraw = tileOf(kSouth, 0);
        if (humanReady) {
            human.insert(human.end(), {tileOf(6, 3), tileOf(7, 3), tileOf(13, 2), tileOf(13, 3),
                                       tileOf(20, 0), tileOf(20, 1), tileOf(20, 2), tileOf(22, 0),
                                       tileOf(22, 1), tileOf(22, 2), tileOf(26, 0), tileOf(26, 1)});
            firstDraw = tileOf(26, 2);
        }
        deal({{human, {five[1], five[2], tileOf(kWest, 3)}, readyOnFive, {}}},
             {firstDraw, tileOf(kSouth, 1), tileOf(kSouth, 2), tileOf(kSouth, 3), five[3]},
             {replacement});
        seat(2).todotype = 0;  // away from the take-all tables it collects dots
        for (int p = 3; p <= 4; ++p) seat(p).listenind = 3;
        if (humanReady) {
            ASSERT_TRUE(until([this] { return shown("Canvas/Pass"); }));
            ASSERT_TRUE(press("Canvas/Pass"));
        }
        humanThrows(five[0]);
        ASSERT_TRUE(until([this] { return seat(2).openlist.size() == 1; }));
        humanThrows(tileOf(kSouth, 3));
        beforeTheDraw();
        // The kong call: a rob taken at once gives the tile back before anything else runs.
        ASSERT_TRUE(until([this] { return clipPlayed(2, 36); }));
    }
};

TEST_F(RobbingTable, TheWaitingHumanIsAskedFirstAndPassingDrawsTheReplacement) {
    untilTheAddedKong(
        1,
        [this] {
            human().listenind = 2;
            human().listenlist = {kFive};
            seat(3).listenlist = {kFive, 8};
        },
        true);
    EXPECT_EQ(seat(2).openlist[0], (std::vector<int>{five[1], five[2], five[0], five[3]}));
    EXPECT_EQ(seat(2).winarray[0], (WinRow{2, 0, 0, 4, 4, 4, 4}));
    EXPECT_EQ(piece(five[3]).position(), piece(five[1]).position() + kOnTop);
    EXPECT_TRUE(bubbleUp("SteelP2"));
    EXPECT_TRUE(shown("Canvas/Eat"));
    EXPECT_TRUE(shown("Canvas/Pass"));
    EXPECT_EQ(table->turn.passind, Prompt::robOffer);
    EXPECT_EQ(table->turn.laststep, 5);
    EXPECT_EQ(table->turn.activecard, five[3]);
    settle();
    EXPECT_EQ(seat(2).handlist.size(), 10u) << "the kong maker waits for his answer";

    ASSERT_TRUE(press("Canvas/Pass"));
    EXPECT_FALSE(shown("Canvas/Eat"));
    ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
    EXPECT_EQ(seat(2).handlist.back(), replacement);
    EXPECT_EQ(table->turn.laststep, 5) << "kept for a win on the replacement";
    EXPECT_EQ(seat(3).handlist.size(), 13u) << "nobody else is asked";
    EXPECT_EQ(tilesAccountedFor(), 144);
}

TEST_F(RobbingTable, AWaitingComputerRobsAnAddedKongWhenItsFanSuffices) {
    const struct {
        const char* name;
        int mode;
        bool robs;
    } cases[] = {
        {"no minimum", 1, true},
        {"a minimum the hand reaches", 3, true},
        {"a minimum the hand does not reach", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        untilTheAddedKong(c.mode, [this] { seat(3).listenlist = {kFive, 8}; });
        EXPECT_EQ(table->turn.passind, Prompt::robOffer);
        if (!c.robs) {
            EXPECT_EQ(table->turn.laststep, 5);
            ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
            EXPECT_EQ(seat(2).handlist.back(), replacement);
            EXPECT_EQ(seat(2).openlist[0].size(), 4u);
            continue;
        }
        ASSERT_TRUE(until([this] { return table->turn.activeplayer == 3; }));
        EXPECT_EQ(table->scoring.loseplayer, 2);
        EXPECT_EQ(table->turn.laststep, 5);
        ASSERT_TRUE(until([this] { return seat(3).handlist.size() == 14; }));
        EXPECT_EQ(seat(3).handlist.back(), five[3]);
        // The robbed tile leaves the kong; the kong maker's discards stay as they lay.
        EXPECT_EQ(seat(2).openlist[0], (std::vector<int>{five[1], five[2], five[0]}));
        EXPECT_EQ(seat(2).winarray[0][0], 4);
        ASSERT_EQ(seat(2).throwlist.size(), 1u);
        EXPECT_GE(seat(2).throwlist[0], 0);
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

TEST_F(ClaimsTable, OnlyAThirteenOrphansHandRobsAConcealedKong) {
    // Seat 2 makes a concealed kong of 1p; seat 3 holds thirteen orphans without a 1p.
    const int five[] = {tileOf(1, 0), tileOf(1, 1), tileOf(1, 2), tileOf(1, 3)};
    std::vector<int> orphans{tileOf(9, 3)};
    for (int face : {9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34})
        orphans.push_back(tileOf(face, 2));
    for (int splisten : {0, 1}) {
        SCOPED_TRACE(splisten);
        openDealtByHuman(1);
        deal({{{}, {five[0], five[1], five[2]}, orphans, {}}}, {tileOf(kSouth, 0), five[3]},
             {tileOf(28, 0)});
        seat(3).listenind = 3;
        seat(3).listenlist = {1};
        seat(3).splisten = splisten;
        humanThrows(tileOf(kSouth, 0));
        ASSERT_TRUE(until([this] { return seat(2).openlist.size() == 1; }));
        if (splisten == 0) {
            EXPECT_EQ(table->turn.laststep, 1);
            ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
            EXPECT_EQ(seat(3).handlist.size(), 13u);
            continue;
        }
        EXPECT_EQ(table->turn.laststep, 5);
        EXPECT_EQ(table->turn.activeplayer, 3);
        ASSERT_TRUE(until([this] { return seat(3).handlist.size() == 14; }));
        EXPECT_EQ(seat(3).handlist.back(), five[3]);
        EXPECT_EQ(seat(2).openlist[0].size(), 3u);
        EXPECT_TRUE(seat(2).throwlist.empty()) << "seat 2 has thrown nothing yet";
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

}  // namespace
}  // namespace hk
