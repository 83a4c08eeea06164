// Ready hands at the table: the human's Listen button and option buttons, his silent ready state
// by a tap, a computer's declaration, and ready states that a meld or a kong has outdated.

#include "win_table.hpp"

namespace hk {
namespace {

// The human deals; his hand is ready once he throws the North he draws first.
class ListenTable : public WinTable {
  protected:
    void dealChain(int mode = 1, Screen screen = {}) {
        openWithDealer(1, mode,
                       [screen](Allgamedatanodestory& p) { p.platform().screen = screen; });
        CraftedWall w;
        w.hands[1] = chainHand();
        w.draws = {tileOf(kNorth, 3), tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3),
                   tileOf(kRed, 3)};
        layWall(w);
        quietComputers();
        toHumanPrompt();
    }
};

TEST_F(ListenTable, TheHumanDeclaresByAnOptionButtonShowingItsWaitsAndUnseenTiles) {
    dealChain();
    ASSERT_TRUE(shown("Canvas/Listen"));
    EXPECT_EQ(human().listenind, 1);
    EXPECT_EQ(human().listenlist, (std::vector<int>{13, 16}));
    ASSERT_TRUE(press("Canvas/Listen"));
    EXPECT_FALSE(shown("Canvas/Listen"));
    EXPECT_TRUE(shown("Canvas/Pass"));
    EXPECT_EQ(table->turn.player1turn, 0) << "no tile is thrown while the options are up";
    EXPECT_EQ(table->turn.passind, Prompt::afterDrawStep);

    ASSERT_EQ(table->ui.listenbtns.size(), 1u);
    SceneObject& button = *table->ui.listenbtns[0];
    EXPECT_EQ(button.find("Tile")->sprite(), "Pic/UI/31");
    EXPECT_EQ(button.find("Wait1")->sprite(), "Pic/UI/13");
    EXPECT_EQ(button.find("Wait2")->sprite(), "Pic/UI/16");
    EXPECT_FALSE(button.find("Wait3")->active()) << "only the option's own waits show";
    // Four 4 bamboo and four 7 bamboo are still unseen.
    EXPECT_EQ(button.find("Count")->label()->text, "8");
    const Rect r = button.rect();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, 1280);
    EXPECT_GT(r.y, 100) << "above the hand";
    EXPECT_LT(r.y + r.h, 300) << "clear of the middle of the table and the other seats' discards";

    ASSERT_TRUE(runtime->tap(&button));
    EXPECT_TRUE(table->ui.listenbtns.empty());
    EXPECT_EQ(human().listenind, 3);
    EXPECT_EQ(human().listenlist, (std::vector<int>{13, 16}));
    EXPECT_EQ(human().throwlist, std::vector<int>{tileOf(kNorth, 3)});
    EXPECT_FALSE(shown("Canvas/Pass"));
    runtime->advance(2);
    EXPECT_EQ(find("Listen1").position().y, 10) << "the ready marker stays up";
}

TEST_F(ListenTable, AnOptionButtonStandsOverItsTileWhateverTheWindowShape) {
    // The canvas covers the camera's 16:9 picture, so in canvas units the button's place is the
    // same in a window with bars as in a 16:9 one.
    std::vector<Rect> places;
    for (Screen screen :
         {Screen{1280, 720}, Screen{1024, 768}, Screen{1920, 1080}, Screen{1600, 700}}) {
        dealChain(1, screen);
        ASSERT_TRUE(press("Canvas/Listen"));
        ASSERT_EQ(table->ui.listenbtns.size(), 1u);
        places.push_back(table->ui.listenbtns[0]->rect());
    }
    for (const Rect& r : places) {
        EXPECT_NEAR(r.x, places[0].x, 0.5);
        EXPECT_NEAR(r.y, places[0].y, 0.5);
    }
}

TEST_F(ListenTable, PassWithdrawsTheOptionsAndOffersTheListenButtonAgain) {
    dealChain();
    ASSERT_TRUE(press("Canvas/Listen"));
    SceneObject* button = table->ui.listenbtns.at(0);
    const std::string name = button->name();
    ASSERT_TRUE(press("Canvas/Pass"));
    EXPECT_TRUE(table->ui.listenbtns.empty());
    EXPECT_EQ(runtime->scene().find(name), nullptr);
    EXPECT_TRUE(shown("Canvas/Listen"));
    EXPECT_EQ(table->turn.player1turn, 1);
    EXPECT_EQ(human().listenlist, (std::vector<int>{13, 16}));
}

TEST_F(ListenTable, TappingTheOptionTileLeavesHimSilentlyReadyAndHeDrawsOnAsUsual) {
    dealChain();
    tapTile(tileOf(kNorth, 3));
    EXPECT_EQ(human().listenind, 2);
    EXPECT_EQ(human().listenlist, (std::vector<int>{13, 16}));
    EXPECT_NE(find("Listen1").position().y, 10) << "no ready marker";
    // His next draw offers the options again, with the waits he chose.
    toHumanPrompt();
    EXPECT_EQ(table->turn.player1turn, 1);
    EXPECT_EQ(human().listenind, 1);
    EXPECT_EQ(human().listenlist, (std::vector<int>{13, 16}));
}

TEST_F(ListenTable, AComputerReadyAfterItsDrawDeclaresWithTheOptionMostTilesCanComplete) {
    openWithDealer(1);
    CraftedWall w;
    // The human holds one 4 dots and nothing any other seat can use.
    w.hands[1] = faces({4, 6, 8, 11, 13, 15, 17, 18, kSouth, kWest, kNorth, kGreen, kWhite});
    w.hands[2] = faces({19, 20, 21, 22, 23, 24, 25, 26, 27});
    for (int t : {tileOf(kEast, 0), tileOf(kEast, 1), tileOf(2), tileOf(3)})
        w.hands[2].push_back(t);
    // Seat 2 draws a 5 dots: throwing the 2 waits on the 4 alone (3 unseen), throwing the 5 on
    // the 1 and the 4 (7 unseen).
    w.draws = {tileOf(kRed, 3), tileOf(5), tileOf(kSouth, 3), tileOf(kWest, 3)};
    layWall(w);
    quiet(3);
    quiet(4);
    toHumanPrompt();
    tapTile(tileOf(kRed, 3));
    ASSERT_TRUE(until([this] { return !seat(2).throwlist.empty(); }));
    EXPECT_EQ(seat(2).listenind, 3);
    EXPECT_EQ(seat(2).listenlist, (std::vector<int>{1, 4}));
    EXPECT_EQ(seat(2).throwlist, std::vector<int>{tileOf(5)});
    for (int tile : seat(2).handlist) EXPECT_EQ(piece(tile).rotation(), seat(2).opendownangle);
    EXPECT_EQ(find("Listen2").position().y, 10);
    EXPECT_TRUE(table->ui.listenbtns.empty()) << "a computer's options make no buttons";
}

TEST_F(ListenTable, UnseenTilesLeaveOutOpenMeldsDiscardsAndTheHumansOwnHand) {
    dealChain();
    const int face = 20;  // 2 characters
    const struct {
        const char* name;
        std::vector<std::vector<int>> melds;  // of seat 3
        std::vector<int> discards;            // of seat 2
        std::vector<int> hand;                // extra tiles of the human
        int unseen;
    } cases[] = {
        {"none seen", {}, {}, {}, 4},
        {"a discard, a taken discard and one in his hand",
         {},
         {tileOf(face, 0), -1},
         {tileOf(face, 1)},
         2},
        {"a pong counts its own two tiles, not the claimed third",
         {{tileOf(face, 0), tileOf(face, 1), tileOf(face, 2)}},
         {},
         {},
         2},
        {"a kong leaves none",
         {{tileOf(face, 0), tileOf(face, 1), tileOf(face, 2), 79}},
         {},
         {},
         0},
    };
    const std::vector<int> hand = human().handlist;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seat(3).openlist = c.melds;
        seat(2).throwlist = c.discards;
        human().handlist = hand;
        human().handlist.insert(human().handlist.end(), c.hand.begin(), c.hand.end());
        EXPECT_EQ(table->findremaincard(Face(face)), c.unseen);
        // Read for every face at once, as a declaring seat reads them, each face the same.
        const std::array<int, 64> every = table->unseenOfEveryFace();
        for (int f = 0; f < 64; ++f)
            EXPECT_EQ(every[size_t(f)], table->findremaincard(Face(f))) << "face " << f;
    }
}

// A silently ready human who melds a discard is judged again on the hand he now holds.
TEST_F(ListenTable, AfterAClaimTheReadyStateFollowsTheHandHeNowHolds) {
    const struct {
        const char* name;
        std::vector<int> hand;  // 11 tiles beside the claimed pong of East
        int listenind;
        std::vector<int> listenlist;
    } cases[] = {
        {"the claim broke his hand", faces({1, 3, 5, 7, 9, 10, 12, 14, 16, 18, 29}), 0, {}},
        {"still ready", faces({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}), 1, {14, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dealChain();
        player& me = human();
        me.handlist = c.hand;
        me.openlist = {{tileOf(kEast, 0), tileOf(kEast, 1), tileOf(kEast, 2)}};
        me.winarray[0] = {4, 3, 0, 0, 0, 0, 0};
        me.listenind = 2;
        me.splisten = 0;
        me.listenlist = {13, 16};  // the waits of the hand before the claim
        table->turn.activecard = tileOf(kEast, 2);
        // The discard came from a declared seat, which never passes the third after-draw step.
        table->turn.afterdrawturn = 3;
        table->turn.player1turn = 0;
        table->buttondisable();
        table->checklisten(2);
        EXPECT_EQ(me.listenind, c.listenind);
        EXPECT_EQ(me.listenlist, c.listenlist);
        EXPECT_EQ(me.splisten, 0);
        EXPECT_EQ(shown("Canvas/Listen"), c.listenind == 1);
        if (c.listenind != 1) continue;
        // Pass on the options repeats the check after a claim, without the draw's kong offer.
        ASSERT_TRUE(press("Canvas/Listen"));
        EXPECT_EQ(table->turn.passind, Prompt::afterClaim);
        ASSERT_TRUE(press("Canvas/Pass"));
        EXPECT_TRUE(shown("Canvas/Listen"));
        EXPECT_FALSE(shown("Canvas/DSteel1"));
        EXPECT_FALSE(shown("Canvas/ASteel"));
    }
}

// After a kong the replacement tile is checked against the waits of the hand as it now is.
TEST_F(ListenTable, AfterAKongTheWinCheckReadsTheWaitsOfTheHandHeNowHolds) {
    const struct {
        const char* name;
        std::vector<int> hand;  // 10 tiles beside the kong of East, before the replacement
        bool offered;
    } cases[] = {
        {"still waiting on the 5 bamboo", faces({1, 2, 3, 4, 5, 6, 7, 8, 9, 14}), true},
        {"the kong broke the wait", faces({1, 3, 5, 7, 9, 10, 12, 16, 18, 29}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dealChain();
        player& me = human();
        const int replacement = tileOf(14, 1);
        me.handlist = c.hand;
        me.handlist.push_back(replacement);
        me.openlist = {{tileOf(kEast, 0), tileOf(kEast, 1), tileOf(kEast, 2), tileOf(kEast, 3)}};
        me.winarray[0] = {3, 3, 0, 0, 0, 0, 0};
        me.listenind = 2;
        me.listenlist = {14};  // read before the kong
        table->turn.activecard = replacement;
        table->turn.afterdrawturn = 2;
        table->turn.laststep = 1;
        table->turn.player1turn = 0;
        table->buttondisable();
        table->checkwin(Seat(1));
        EXPECT_EQ(shown("Canvas/Eat"), c.offered);
        EXPECT_EQ(table->turn.matched, c.offered ? 1 : 0);
        if (!c.offered) {
            EXPECT_EQ(me.listenind, 0);
            EXPECT_TRUE(me.listenlist.empty());
            EXPECT_EQ(table->turn.player1turn, 1) << "the turn goes on to his throw";
        }
    }
}

}  // namespace
}  // namespace hk
