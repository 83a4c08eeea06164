// Wins at the table: a self-drawn win and wins on a discard, the computers' minimum fan, a false
// win, a seat robbing its own kong, and who deals after a win.

#include "win_table.hpp"

namespace hk {
namespace {

constexpr int kSevenBamboo = 60;  // tileOf(16)

// The human holds the chain hand and throws the North he draws first.
class WinHand : public WinTable {
  protected:
    // Deals the chain hand to the human at a table of `mode` dealt by `dealer`; the computers
    // throw what they draw. `laterDraws` are the front draws after the human's first one, in
    // turn order from the seat after him.
    void dealChain(int dealer, int mode, const std::vector<int>& laterDraws) {
        openWithDealer(dealer, mode);
        CraftedWall w;
        w.hands[1] = chainHand();
        const int first = drawOf(1, 0);
        putDraw(w, first, tileOf(kNorth, 3));
        // Before the human's first draw the computers throw dragons.
        for (int k = 0; k < first; ++k) putDraw(w, k, tileOf(kRed + k, 3));
        for (size_t k = 0; k < laterDraws.size(); ++k)
            putDraw(w, first + 1 + static_cast<int>(k), laterDraws[k]);
        layWall(w);
        quietComputers();
        toHumanPrompt();
    }
};

TEST_F(WinHand, TheHumanWinsOnHisOwnDrawAndTheDealerKeepsTheDeal) {
    dealChain(1, 1, {tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3), kSevenBamboo});
    ASSERT_TRUE(press("Canvas/Listen"));
    ASSERT_TRUE(runtime->tap(table->ui.listenbtns.at(0)));
    toHumanPrompt();
    ASSERT_TRUE(shown("Canvas/Eat"));
    EXPECT_TRUE(shown("Canvas/Pass"));
    EXPECT_EQ(table->turn.passind, Prompt::afterDrawReady);
    markLog();
    ASSERT_TRUE(press("Canvas/Eat"));
    toResult();

    EXPECT_EQ(table->turn.activeplayer, 1);
    const WinArray rows{{{5, 0, 1, 0, 1, 2, 0},
                         {5, 0, 1, 3, 4, 5, 0},
                         {5, 0, 1, 6, 7, 8, 0},
                         {6, 1, 1, 0, 0, 0, 0},
                         {5, 1, 1, 4, 5, 6, 0}}};
    EXPECT_EQ(human().winarray, rows);
    for (int s = 1; s <= 4; ++s)
        for (int tile : seat(s).handlist) EXPECT_EQ(piece(tile).rotation(), seat(s).openupangle);
    EXPECT_EQ(find("Trace2").position(), piece(kSevenBamboo).position());
    EXPECT_EQ(runtime->audio().played().back().clip, table->ui.soundall4[0][37]);

    // Self-drawn, dealer, no flower, all chows: 4 fan, 36 shared by the three others.
    EXPECT_EQ(line(1, 4), "自摸: 4 番!");
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(line(s, 4), "");
        EXPECT_EQ(change(s), -18);
    }
    EXPECT_EQ(change(1), 54);
    EXPECT_EQ(logSinceMark(),
              (std::vector<std::string>{"selfdrawwin", "boss", "noflower", "bigchicken"}));

    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    EXPECT_EQ(table->turn.boss, 1);
    EXPECT_EQ(table->scoring.continueboss, 1);
}

TEST_F(WinHand, TheSilentlyReadyHumanWinsOnADiscardThatItsThrowerPays) {
    // His second draw goes straight out again; seat 2 then throws the 7 bamboo.
    dealChain(
        1, 1,
        {tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3), tileOf(kRed, 3), kSevenBamboo});
    tapTile(tileOf(kNorth, 3));
    toHumanPrompt();
    tapTile(tileOf(kRed, 3));
    ASSERT_EQ(human().listenind, 2);
    toHumanPrompt();
    ASSERT_TRUE(shown("Canvas/Eat"));
    EXPECT_EQ(table->turn.passind, Prompt::claimOrderAgain);
    markLog();
    ASSERT_TRUE(press("Canvas/Eat"));
    toResult();

    EXPECT_EQ(table->scoring.loseplayer, 2);
    EXPECT_EQ(seat(2).throwlist.back(), -1) << "the won discard is taken";
    EXPECT_EQ(human().handlist.size(), 14u);
    EXPECT_EQ(human().handlist.back(), kSevenBamboo);
    EXPECT_EQ(runtime->audio().played().back().clip, table->ui.soundall4[0][38]);
    // Dealer, no flower, concealed but for the won tile, all chows.
    EXPECT_EQ(logSinceMark(),
              (std::vector<std::string>{"boss", "noflower", "doorclear", "bigchicken"}));
    EXPECT_EQ(line(1, 4), "食胡: 4 番!");
    EXPECT_EQ(line(2, 4), "出銃: 4 番!");
    EXPECT_EQ(change(1), 36);
    EXPECT_EQ(change(2), -36);
    EXPECT_EQ(change(3), 0);
    EXPECT_EQ(changesSum(), 0);
}

TEST_F(WinHand, AComputerWinsOnTheHumansDiscardAndDealsTheNextHand) {
    openWithDealer(1);
    CraftedWall w;
    w.hands[1] = faces({4, 6, 8, 11, 13, 15, 17, 18, kSouth, kWest, kNorth, kGreen, kWhite});
    w.hands[2] = faces({19, 20, 21, 22, 23, 24, 25, 26, 27});
    for (int t : {tileOf(kEast, 0), tileOf(kEast, 1), tileOf(2), tileOf(3)})
        w.hands[2].push_back(t);
    w.draws = {tileOf(kRed, 3), tileOf(5), tileOf(kSouth, 3), tileOf(kWest, 3), tileOf(kRed, 2)};
    layWall(w);
    quiet(3);
    quiet(4);
    toHumanPrompt();
    tapTile(tileOf(kRed, 3));
    toHumanPrompt();
    ASSERT_EQ(seat(2).listenlist, (std::vector<int>{1, 4}));
    tapTile(tileOf(4));
    toResult();

    EXPECT_EQ(table->turn.activeplayer, 2);
    EXPECT_EQ(table->scoring.loseplayer, 1);
    EXPECT_EQ(seat(2).handlist.back(), tileOf(4));
    // The human dealt the tile: dealer, no flower, concealed but for the won tile.
    EXPECT_EQ(line(2, 4), "食胡: 3 番!");
    EXPECT_EQ(line(1, 4), "出銃: 3 番!");
    EXPECT_EQ(change(2), 28);
    EXPECT_EQ(change(1), -28);

    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    EXPECT_EQ(table->turn.boss, 2);
    EXPECT_EQ(table->scoring.continueboss, 0);
}

// Seat 2 deals and waits on the 4 dots that the human throws; won on a discard its pre-count is
// 2 fan (no flower, concealed), short of a minimum of 3.
TEST_F(WinHand, AComputerTakesAWinOnlyWhenItsPreCountReachesTheMinimum) {
    const struct {
        int mode;
        bool wins;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        openWithDealer(2, c.mode);
        CraftedWall w;
        w.hands[1] = faces({4, 6, 8, 11, 13, 15, 17, 18, kSouth, kWest, kNorth, kGreen, kWhite});
        w.hands[2] = faces({19, 20, 21, 22, 23, 24, 25, 26, 27});
        for (int t : {tileOf(kEast, 0), tileOf(kEast, 1), tileOf(2), tileOf(3)})
            w.hands[2].push_back(t);
        w.draws = {tileOf(kRed, 3), tileOf(kSouth, 3), tileOf(kWest, 3), tileOf(kNorth, 3),
                   tileOf(kGreen, 3)};
        layWall(w);
        quietComputers();
        seat(2).listenlist = {1, 4};
        toHumanPrompt();
        markLog();
        tapTile(tileOf(4));
        settle();
        EXPECT_EQ(shown("Canvas/Winpan"), c.wins);
        if (c.wins) continue;
        EXPECT_TRUE(logged("the precheckfan result is 2"));
        EXPECT_EQ(human().throwlist.back(), tileOf(4)) << "the discard stays where it lies";
        EXPECT_EQ(table->scoring.loseplayer, 0) << "a pre-count names no payer";
        EXPECT_EQ(seat(2).throwlist.size(), 2u) << "seat 2 has drawn and thrown again";
    }
}

TEST_F(WinHand, AWinShortOfTheMinimumIsAFalseWinThatTheWinnerPays) {
    // Seat 3 deals, so neither the human nor seat 2, which throws his tile, deals.
    openWithDealer(3, 3);
    CraftedWall w;
    w.hands[1] = faces({1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15});
    w.hands[1].push_back(tileOf(kEast, 0));
    w.hands[1].push_back(tileOf(kEast, 1));
    w.draws = {tileOf(kSouth, 3), tileOf(kWest, 3), tileOf(kNorth, 3), kSevenBamboo};
    layWall(w);
    quietComputers();
    toHumanPrompt();
    tapTile(tileOf(kNorth, 3));
    toHumanPrompt();
    ASSERT_TRUE(press("Canvas/Eat"));
    toResult();
    // No flower and concealed: 2 fan where 3 are needed.
    EXPECT_EQ(line(1, 4), "詐胡! 只有 2 番!");
    EXPECT_EQ(line(2, 4), "") << "nobody is named for the discard";
    EXPECT_EQ(change(1), -600);
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(change(s), 200);
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    EXPECT_EQ(table->turn.boss, 1) << "the false winner deals next";
}

// On a self-draw nobody discarded, whatever seat paid for an earlier win.
TEST_F(WinHand, OnASelfDrawTheDealerItemGoesOnlyToADealingWinner) {
    dealChain(2, 1, {tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3), kSevenBamboo});
    tapTile(tileOf(kNorth, 3));
    table->scoring.loseplayer = 2;  // the dealer, left over from an earlier win on its discard
    toHumanPrompt();
    markLog();
    ASSERT_TRUE(press("Canvas/Eat"));
    toResult();
    EXPECT_FALSE(logged("boss"));
    EXPECT_EQ(line(1, 4), "自摸: 3 番!");
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(change(s), -14);
}

// A seat waiting on the fourth tile of its own pong adds it as a kong and wins on it: the tile
// comes back from the kong, nobody threw it, and the three others pay as for a self-draw.
TEST_F(WinHand, ASeatRobbingItsOwnAddedKongIsPaidAsForASelfDraw) {
    const std::vector<int> kong = {104, 105, 106, 107};  // 9 characters
    const std::vector<int> rest = {
        tileOf(2, 1),  tileOf(3, 1),  tileOf(4, 1),  tileOf(14, 1),     tileOf(15, 1),
        tileOf(16, 1), tileOf(25, 1), tileOf(26, 1), tileOf(kSouth, 0), tileOf(kSouth, 1)};
    for (int robber : {3, 1}) {
        SCOPED_TRACE(robber);
        openWithDealer(1, 4);
        CraftedWall w;
        w.hands[robber] = rest;
        w.hands[robber].insert(w.hands[robber].end(), kong.begin(), kong.begin() + 3);
        w.draws = {tileOf(kNorth, 3)};
        layWall(w);
        quietComputers();
        toHumanPrompt();

        // As its added kong leaves the robber: the fourth tile on the pong, waited on.
        table->wall.backlist.erase(
            std::find(table->wall.backlist.begin(), table->wall.backlist.end(), kong[3]));
        player& r = seat(robber);
        r.handlist = rest;
        r.openlist = {kong};
        r.winarray[0] = {2, 2, 0, 8, 8, 8, 8};
        r.throwlist = {tileOf(kWest, 3)};
        r.listenind = 3;
        r.listenlist = {27};
        table->turn.activeplayer = robber;
        table->turn.activecard = kong[3];
        table->turn.laststep = 9;
        table->turn.passind = Prompt::robOffer;
        table->buttondisable();
        markLog();
        if (robber == 1) {
            find("Canvas/Eat").setActive(true);
            ASSERT_TRUE(press("Canvas/Eat"));
        } else {
            table->choosetowin(Seat(robber), 0, 1);
        }
        toResult();

        EXPECT_EQ(r.throwlist, std::vector<int>{tileOf(kWest, 3)}) << "no discard was taken";
        EXPECT_EQ(r.handlist.back(), kong[3]);
        EXPECT_EQ(r.openlist[0].size(), 3u) << "the kong is a pong again";
        EXPECT_TRUE(logged("selfdrawwin"));
        EXPECT_TRUE(logged("selfrobself"));
        EXPECT_EQ(line(robber, 4).rfind("自摸: ", 0), 0u) << line(robber, 4);
        const int64_t each = change(robber % 4 + 1);
        EXPECT_LT(each, 0);
        for (int s = 1; s <= 4; ++s) {
            if (s != robber) {
                EXPECT_EQ(change(s), each) << "seat " << s;
            }
        }
        EXPECT_EQ(change(robber), -3 * each);
    }
}

}  // namespace
}  // namespace hk
