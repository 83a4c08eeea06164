// What the table shows beside the game: the waits reminder of a declared hand and the ready
// markers that shrink once seen.

#include "table/table_guide.hpp"

#include "table/seat_actions.hpp"
#include "win_table.hpp"

namespace hk {
namespace {

class GuideTable : public WinTable {
  protected:
    // The human deals the chain hand and declares it ready by throwing the North he draws: he
    // then waits on the 4 and the 7 bamboo.
    void declareChain() {
        openWithDealer(1);
        CraftedWall w;
        w.hands[1] = chainHand();
        w.draws = {tileOf(kNorth, 3), tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3),
                   tileOf(kRed, 3)};
        layWall(w);
        quietComputers();
        toHumanPrompt();
        ASSERT_TRUE(press("Canvas/Listen"));
        ASSERT_EQ(table->ui.listenbtns.size(), 1u);
        ASSERT_TRUE(runtime->tap(table->ui.listenbtns[0]));
        ASSERT_EQ(human().listenind, 3);
    }
    // A few frames of the window.
    void frames(double seconds = 0.1) { runtime->advance(seconds, 0.05); }
    std::string waitFace(int k) const {
        return find("Canvas/Waits/Wait" + std::to_string(k) + "/Face").sprite();
    }
    std::string waitCount(int k) const {
        return find("Canvas/Waits/Wait" + std::to_string(k) + "/Count").label()->text;
    }
};

TEST_F(GuideTable, TheWaitsOfADeclaredHandStayBesideItUntilTheHandEnds) {
    declareChain();
    frames();
    ASSERT_TRUE(shown("Canvas/Waits"));
    EXPECT_EQ(waitFace(0), "Pic/UI/13");
    EXPECT_EQ(waitFace(1), "Pic/UI/16");
    EXPECT_EQ(waitCount(0), "4");
    EXPECT_EQ(waitCount(1), "4");
    EXPECT_FALSE(shown("Canvas/Waits/Wait2"));

    // It follows the table: a seen tile counts no more.
    seat(2).throwlist.push_back(tileOf(13, 2));
    frames();
    EXPECT_EQ(waitCount(0), "3");
    seat(2).throwlist.pop_back();

    // The hand ends with his win (the fill brings his 4 bamboo), and the reminder goes.
    ASSERT_TRUE(until([this] { return shown("Canvas/Eat") || shown("Canvas/Winpan"); }, 600));
    if (shown("Canvas/Eat")) {
        ASSERT_TRUE(press("Canvas/Eat"));
    }
    toResult();
    frames();
    EXPECT_FALSE(shown("Canvas/Waits"));
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    frames();
    EXPECT_FALSE(shown("Canvas/Waits"));
    EXPECT_EQ(human().listenind, 0);
}

TEST_F(GuideTable, AReadyBubbleShrinksToAMarkerOnceSeenAndIsWholeAgainNextTime) {
    declareChain();
    SceneObject& bubble = find("Listen1");
    const Vec3 full = bubble.scale();
    frames(1.0);
    EXPECT_EQ(bubble.scale(), full) << "first it is seen whole";
    frames(1.0);
    EXPECT_LT(bubble.scale().x, full.x / 2);
    EXPECT_EQ(bubble.position().y, 10) << "it stays up, small";

    // Hidden at the next hand, it is whole again for the next declaration.
    ASSERT_TRUE(until([this] { return shown("Canvas/Eat") || shown("Canvas/Winpan"); }, 600));
    if (shown("Canvas/Eat")) {
        ASSERT_TRUE(press("Canvas/Eat"));
    }
    toResult();
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    frames();
    EXPECT_NE(bubble.position().y, 10);
    EXPECT_EQ(bubble.scale(), full);
}

TEST_F(GuideTable, TheSeatInTurnIsMarkedAndEachComputerActionIsCalledOutAndLogged) {
    openWithDealer(1);
    CraftedWall w;
    w.hands[1] = chainHand();
    w.draws = {tileOf(kNorth, 3), tileOf(kEast, 3)};
    layWall(w);
    quietComputers();
    toHumanPrompt();
    frames();
    ASSERT_TRUE(shown("Turnlight"));
    const Vec3 light = find("Turnlight").position();
    const Vec3 marker = find("Bosswind1").position();
    EXPECT_EQ(light.x, marker.x);
    EXPECT_EQ(light.z, marker.z);
    EXPECT_GT(find("Turnedge").position().z, 30) << "the human's edge";

    tapTile(tileOf(kNorth, 3));
    for (int k = 0; k < 200 && seat(2).throwlist.empty(); ++k) frames(0.05);
    ASSERT_EQ(seat(2).throwlist.size(), 1u);
    frames(0.05);
    EXPECT_TRUE(shown("Canvas/Callout2"));
    EXPECT_EQ(find("Canvas/Callout2").label()->text,
              "打 " + cantoneseName(Tile(seat(2).throwlist[0])));
    EXPECT_LT(find("Turnedge").position().x, -60) << "the edge of seat 2, on the right";
    const auto& log = find("TableGuide").get<TableGuide>()->log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "你 打 北");
    EXPECT_EQ(log[1], "下家 打 " + cantoneseName(Tile(seat(2).throwlist[0])));

    frames(TableGuide::kCalloutSeconds + 0.1);
    EXPECT_FALSE(shown("Canvas/Callout2")) << "a call-out goes after a moment";

    // The log opens and closes with its button and shows the lines, oldest first.
    ASSERT_TRUE(press("Canvas/Logbtn"));
    frames();
    ASSERT_TRUE(shown("Canvas/Actionlog"));
    EXPECT_EQ(find("Canvas/Actionlog/Line0").label()->text, "你 打 北");
    ASSERT_TRUE(press("Canvas/Logbtn"));
    EXPECT_FALSE(shown("Canvas/Actionlog"));
}

}  // namespace
}  // namespace hk
