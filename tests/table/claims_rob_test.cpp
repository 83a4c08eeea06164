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
    void untilTheAddedKong(int mode, const std::function<void()>& beforeTheDraw) {
        openDealtByHuman(mode);
        deal({{{five[0]}, {five[1], five[2], tileOf(kWest, 3)}, readyOnFive, {}}},
             {tileOf(kSouth, 0), tileOf(kSouth, 1), tileOf(kSouth, 2), tileOf(kSouth, 3), five[3]},
             {replacement});
        seat(2).todotype = 0;  // away from the take-all tables it collects dots
        for (int p = 3; p <= 4; ++p) seat(p).listenind = 3;
        humanThrows(five[0]);
        ASSERT_TRUE(until([this] { return seat(2).openlist.size() == 1; }));
        humanThrows(tileOf(kSouth, 3));
        beforeTheDraw();
        // The kong call: a rob taken at once gives the tile back before anything else runs.
        ASSERT_TRUE(until([this] { return clipPlayed(2, 36); }));
    }
};

TEST_F(RobbingTable, TheWaitingHumanIsAskedFirstAndPassingDrawsTheReplacement) {
    untilTheAddedKong(1, [this] {
        human().listenind = 2;
        human().listenlist = {kFive};
        seat(3).listenlist = {kFive, 8};
    });
    EXPECT_EQ(seat(2).openlist[0], (std::vector<int>{five[1], five[2], five[0], five[3]}));
    EXPECT_EQ(seat(2).winarray[0], (WinRow{2, 0, 0, 4, 4, 4, 4}));
    EXPECT_EQ(piece(five[3]).position(), piece(five[1]).position() + kOnTop);
    EXPECT_TRUE(bubbleUp("SteelP2"));
    EXPECT_TRUE(shown("Canvas/Eat"));
    EXPECT_TRUE(shown("Canvas/Pass"));
    EXPECT_EQ(table->passind, 5);
    EXPECT_EQ(table->laststep, 5);
    EXPECT_EQ(table->activecard, five[3]);
    settle();
    EXPECT_EQ(seat(2).handlist.size(), 10u) << "the kong maker waits for his answer";

    ASSERT_TRUE(press("Canvas/Pass"));
    EXPECT_FALSE(shown("Canvas/Eat"));
    ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
    EXPECT_EQ(seat(2).handlist.back(), replacement);
    EXPECT_EQ(table->laststep, 5) << "kept for a win on the replacement";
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
        EXPECT_EQ(table->passind, 5);
        if (!c.robs) {
            EXPECT_EQ(table->laststep, 5);
            ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
            EXPECT_EQ(seat(2).handlist.back(), replacement);
            EXPECT_EQ(seat(2).openlist[0].size(), 4u);
            continue;
        }
        ASSERT_TRUE(until([this] { return table->activeplayer == 3; }));
        EXPECT_EQ(table->loseplayer, 2);
        EXPECT_EQ(table->laststep, 5);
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
    const int five[] = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    for (int splisten : {0, 1}) {
        SCOPED_TRACE(splisten);
        openDealtByHuman(1);
        deal({{{}, {five[0], five[1], five[2]}, {}, {}}}, {tileOf(kSouth, 0), five[3]},
             {tileOf(28, 0)});
        seat(3).listenind = 3;
        seat(3).listenlist = {kFive};
        seat(3).splisten = splisten;
        humanThrows(tileOf(kSouth, 0));
        ASSERT_TRUE(until([this] { return seat(2).openlist.size() == 1; }));
        if (splisten == 0) {
            EXPECT_EQ(table->laststep, 1);
            ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 11; }));
            EXPECT_EQ(seat(3).handlist.size(), 13u);
            continue;
        }
        EXPECT_EQ(table->laststep, 5);
        EXPECT_EQ(table->activeplayer, 3);
        ASSERT_TRUE(until([this] { return seat(3).handlist.size() == 14; }));
        EXPECT_EQ(seat(3).handlist.back(), five[3]);
        EXPECT_EQ(seat(2).openlist[0].size(), 3u);
        EXPECT_TRUE(seat(2).throwlist.empty()) << "seat 2 has thrown nothing yet";
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

}  // namespace
}  // namespace hk
