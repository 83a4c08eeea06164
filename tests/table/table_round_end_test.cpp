// The end of a hand and the next one: dealer and wind rotation, energy, bread, bankruptcy, and
// the last tiles of the wall.

#include "table_scene.hpp"

namespace hk {
namespace {

// Plays calm hands to their end, presses Next, and checks what carries over: dealer, winds,
// energy, saved values and a cleared table. Where a case needs another outcome, the test
// overwrites the finished hand's state between playToEnd and the press, since the press works from
// it. A calm wall can be laid only once the wall is broken and before a tile is dealt, hence the
// fixed order of the opening calls. The last test looks at the end of the hand itself, with
// flowers on the last two wall tiles.
TEST_F(TableScene, TheNextHandMovesTheDealAsTheHandEnded) {
    const struct {
        const char* name;
        int winner;  // 0: a drawn hand
        int boss, continueboss;
        int nextBoss, nextContinueboss;
    } cases[] = {
        {"drawn hand", 0, 3, 0, 4, 0},
        {"drawn hand, seat 4 dealing", 0, 4, 0, 1, 0},
        {"another seat wins", 2, 1, 0, 2, 0},
        {"the dealer wins", 3, 3, 0, 3, 1},
        {"the dealer wins a fourth time", 3, 3, 3, 3, 4},
        {"the dealer wins a fifth time", 4, 4, 4, 1, 5},
        {"any dealer win after that passes the deal", 2, 2, 5, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(17);
        toWallBreak();
        layCalmWall();
        playToEnd();
        // The hand's outcome as the win or the drawn hand left it.
        table->turn.activeplayer = c.winner;
        table->turn.boss = c.boss;
        table->scoring.continueboss = c.continueboss;
        ASSERT_TRUE(press("Canvas/Winpan/Next"));
        EXPECT_EQ(table->turn.boss, c.nextBoss);
        // A dealer's win adds one to the count, and the deal stays while the result is at most 4:
        // 3 becomes 4 and seat 3 deals again, 4 becomes 5 and the deal goes from seat 4 to seat 1.
        EXPECT_EQ(table->scoring.continueboss, c.nextContinueboss);
        // Winds fall as seat numbers rise, with 1 at the dealer: if seat 3 deals next, seats 1 to
        // 4 have 3, 2, 1 and 4.
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(seat(s).poswind, (c.nextBoss - s + 4) % 4 + 1) << "seat " << s;
        EXPECT_EQ(find("Boss").rotation(), (Vec3{90, 270.0f - 90.0f * c.nextBoss, 0}));
    }
}

TEST_F(TableScene, EveryHandCostsEnergyAndTheWindMovesOnAfterFour) {
    open(23);
    toWallBreak();
    layCalmWall();
    // The dice choose this seat, so the dealers below are reckoned from it.
    const int firstDealer = table->turn.boss;
    for (int hand = 1; hand <= 4; ++hand) {
        SCOPED_TRACE(hand);
        // From the second pass on, this finishes the hand that the end of the previous pass laid
        // out and dealt.
        playToEnd();
        ASSERT_EQ(table->turn.activeplayer, 0) << "a drawn hand";
        // The drawn hand's panel shows its message alone, no money or items of an earlier win.
        EXPECT_EQ(find("Canvas/Winpan/NocardT").label()->text, "流局");
        EXPECT_FALSE(shown("Canvas/Winpan/Detail"));
        EXPECT_FALSE(shown("Canvas/Winpan/ScrollView"));
        // Leftovers of the hand that the next one must clear away.
        piece(5).setMaterial(5, "Pic/Materials/greenside");
        // The name carries the hand number, so the lookup after the press can only find this
        // hand's marker.
        SceneObject* marker = runtime->scene().instantiate(*table->ui.eatencardtemplate, nullptr,
                                                           "marker" + std::to_string(hand));
        table->ui.eatencards.push_back(marker);

        ASSERT_TRUE(press("Canvas/Winpan/Next"));
        EXPECT_EQ(progress->enery, 7 - hand);
        EXPECT_EQ(runtime->store().getInt("saveenery"), 7 - hand);
        // The fourth press takes the count from 4 back to 1 and moves the wind from 1 to 2.
        EXPECT_EQ(table->turn.cook, hand == 4 ? 1 : hand + 1);
        EXPECT_EQ(table->turn.wind, hand == 4 ? 2 : 1);
        EXPECT_EQ(table->turn.boss, (firstDealer - 1 + hand) % 4 + 1)
            << "drawn hands pass the deal";
        EXPECT_FALSE(shown("Canvas/Winpan"));
        EXPECT_EQ(find("Canvas/Winpan/NocardT").label()->text, "");
        EXPECT_EQ(piece(5).materials()[5], "Pic/Materials/back");
        EXPECT_TRUE(table->ui.eatencards.empty());
        // Emptying the list is not enough; the object itself must have left the scene.
        EXPECT_EQ(runtime->scene().find("marker" + std::to_string(hand)), nullptr);
        EXPECT_FALSE(shown("Canvas/Owner")) << "later hands roll the dice by themselves";
        for (int s = 1; s <= 4; ++s) {
            EXPECT_TRUE(seat(s).throwlist.empty());
            EXPECT_TRUE(seat(s).flowerlist.empty());
        }
        // The press must leave a full, undealt wall, as layCalmWall asserts. The wrapper stops the
        // test if an assertion inside the helper fails, which would otherwise only leave the
        // helper.
        ASSERT_NO_FATAL_FAILURE(layCalmWall()) << "the next wall is broken at once";
        ASSERT_TRUE(until([this] { return seat(table->turn.boss).handlist.size() == 14; }));
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
    // Wind 2 shows picture 27 + 2, numbered like the seat wind markers.
    EXPECT_EQ(find("Wind").sprite(), "Pic/UI/29");
}

TEST_F(TableScene, TheNextHandIsRefusedWithoutMoneyOrEnergy) {
    const struct {
        const char* name;
        int64_t money;
        int enery, bread;
        const char* message;
        bool foodPanel, breadButton;
    } cases[] = {
        {"money exactly 0", 0, 5, 0, "破產了!", false, false},
        {"in debt", -300, 5, 1, "破產了!", false, false},
        {"no energy, no bread", 100, 0, 0, "流局", true, false},
        {"no energy, a bread", 100, 0, 1, "流局", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(29);
        toWallBreak();
        layCalmWall();
        playToEnd();
        progress->money = c.money;
        progress->enery = c.enery;
        progress->hasbreadornot = c.bread;
        const int cook = table->turn.cook;
        ASSERT_TRUE(press("Canvas/Winpan/Next"));
        // Without energy the text is still the one the drawn hand left; being out of money
        // replaces it.
        EXPECT_EQ(find("Canvas/Winpan/NocardT").label()->text, c.message);
        EXPECT_EQ(shown("Canvas/Pannofood"), c.foodPanel);
        if (c.foodPanel) {
            EXPECT_EQ(shown("Canvas/Pannofood/Eatbread"), c.breadButton);
        }
        // A refused press costs nothing and leaves the panel up, so Next can be pressed again.
        EXPECT_EQ(progress->enery, c.enery);
        EXPECT_EQ(table->turn.cook, cook);
        EXPECT_TRUE(shown("Canvas/Winpan"));
    }
}

TEST_F(TableScene, EatingTheBreadRefillsEnergyAndTheNextPressStartsTheHand) {
    open(31);
    toWallBreak();
    layCalmWall();
    playToEnd();
    progress->enery = 0;
    progress->hasbreadornot = 1;
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    ASSERT_TRUE(press("Canvas/Pannofood/Eatbread"));
    EXPECT_EQ(progress->enery, 8);
    EXPECT_EQ(progress->hasbreadornot, 0);
    EXPECT_EQ(runtime->store().getInt("saveenery"), 8);
    EXPECT_EQ(runtime->store().getInt("savehasbreadornot"), 0);
    EXPECT_FALSE(shown("Canvas/Pannofood"));
    EXPECT_TRUE(shown("Canvas/Winpan")) << "eating does not start the hand";
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    // The refill gave 8 and starting the hand takes one.
    EXPECT_EQ(progress->enery, 7);
    EXPECT_FALSE(shown("Canvas/Winpan"));
}

// The last two wall tiles are flowers and the dealer draws them: the first by the front draw,
// the second as its replacement, when the wall holds that one tile alone.
TEST_F(TableScene, AReplacementFromAOneTileWallTakesThatTile) {
    const struct {
        const char* name;
        int dealtToDealer;  // of the six flowers dealt
        bool sevenFlowers;
    } cases[] = {{"two flowers: a drawn hand", 0, false}, {"seven flowers win", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(37);
        toWallBreak();
        const int dealer = table->turn.boss;
        const int other = dealer % 4 + 1;
        CalmFlowers flowers;
        // In the second case the dealer is dealt five flowers and draws two, making seven. In the
        // first the other seat holds six, one short of that win.
        for (int f = 0; f < 6; ++f)
            flowers.dealt[f < c.dealtToDealer ? dealer : other].push_back(136 + f);
        // The deal's six replacements, an even number, leave the next one on the upper tile;
        // 84 draws later the dealer's 22nd has one tile behind it.
        flowers.drawn = {{84, 142}, {85, 143}};
        // With no claims the turn order holds: 84 draws are 21 full rounds, so the next belongs to
        // the dealer. Of 144 tiles, 52 dealt, 84 drawn and 6 replacements leave two.
        layCalmWall(flowers);
        playToEnd();

        EXPECT_EQ(
            std::vector<int>(seat(dealer).flowerlist.end() - 2, seat(dealer).flowerlist.end()),
            (std::vector<int>{142, 143}));
        EXPECT_TRUE(table->wall.backlist.empty());
        // Six replacements bring the value back to 2, and the seventh turns it to 1 even though a
        // single tile was left to take.
        EXPECT_EQ(table->wall.drawfrombackup, 1);
        EXPECT_EQ(tilesAccountedFor(), 144);
        // The wall is empty in both cases, yet a seventh flower on its last tile still wins.
        if (c.sevenFlowers) {
            EXPECT_EQ(table->turn.laststep, 40);
            EXPECT_EQ(table->turn.activeplayer, dealer);
        } else {
            EXPECT_EQ(table->wall.reshuffind, 2);
            EXPECT_EQ(table->turn.activeplayer, 0);
            EXPECT_EQ(find("Canvas/Winpan/NocardT").label()->text, "流局");
        }
    }
}

}  // namespace
}  // namespace hk
