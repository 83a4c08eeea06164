// The human's own kongs after his draw: concealed kongs and a kong added to a pong, through the
// kong buttons of his after-draw prompt.

#include "claims_scene.hpp"

namespace hk {
namespace {

// The human starts as dealer and has the first draw, so the fourth seven comes to him before
// anyone throws. The sevens are taken first, although they are listed second, to show that each
// button works on its own kong.
TEST_F(ClaimsTable, TwoConcealedKongsInOneTurnLieFaceDownAndCountAsKongOnKong) {
    openDealtByHuman(1);
    const std::vector<int> fives = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    const std::vector<int> sevens = {tileOf(7, 0), tileOf(7, 1), tileOf(7, 2), tileOf(7, 3)};
    const int r1 = tileOf(28, 0), r2 = tileOf(28, 1);
    deal({{{fives[0], fives[1], fives[2], fives[3], sevens[0], sevens[1], sevens[2]}, {}, {}, {}}},
         {sevens[3]}, {r1, r2});
    ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
    // Four fives stand together; three sevens wait for the drawn one at the hand's end.
    EXPECT_EQ(table->options.detecteddsteelind[0], 2);
    EXPECT_EQ(table->options.detecteddsteelind[1], 0);
    EXPECT_EQ(table->options.detecteddsteelind[2], 0);
    // The second kong has a 1 here because it needs the drawn tile, where the fives have 0, and
    // the next entry is the place where its tiles start: index 4, right after the four fives.
    EXPECT_EQ(table->options.detecteddsteelind[3], 1);
    EXPECT_EQ(table->options.detecteddsteelind[4], 4);
    ASSERT_TRUE(shown("Canvas/DSteel2"));

    ASSERT_TRUE(press("Canvas/DSteel2"));
    EXPECT_TRUE(clipPlayed(1, 36));
    // The fives could still be laid, but the other button is hidden until the replacement tile has
    // come.
    EXPECT_FALSE(shown("Canvas/DSteel1"));
    EXPECT_EQ(table->turn.laststep, 1);
    ASSERT_EQ(human().openlist.size(), 1u);
    EXPECT_EQ(human().openlist[0], sevens);
    EXPECT_EQ(human().winarray[0], (WinRow{1, 0, 1, 6, 6, 6, 6}));
    for (int k = 0; k < 4; ++k) {
        const SceneObject& p = piece(sevens[k]);
        EXPECT_EQ(p.position(), k < 3 ? meldPlace(1, 0, k) : meldPlace(1, 0, 1) + kOnTop) << k;
        EXPECT_EQ(p.rotation(), k < 3 ? human().opendownangle : human().openupangle) << k;
        EXPECT_EQ(p.scale(), AllCsrd::kLyingScale);
    }
    // Until the replacement has come he cannot throw.
    runtime->tap(&piece(human().handlist.front()));
    // The tap came while the replacement was still due, so it must have no effect.
    EXPECT_TRUE(human().throwlist.empty());

    // With the sevens gone the fives are the one kong left, so they are offered on the first
    // button again.
    ASSERT_TRUE(until([this] { return shown("Canvas/DSteel1"); }));
    EXPECT_EQ(human().handlist.back(), r1);
    ASSERT_TRUE(press("Canvas/DSteel1"));
    EXPECT_EQ(table->turn.laststep, 2);
    ASSERT_EQ(human().openlist.size(), 2u);
    EXPECT_EQ(human().openlist[1], fives);
    // The second kong takes the next row; the first keeps row 0.
    EXPECT_EQ(human().winarray[1], (WinRow{1, 0, 1, 4, 4, 4, 4}));
    EXPECT_EQ(piece(fives[0]).position(), meldPlace(1, 1, 0));
    EXPECT_EQ(piece(fives[3]).position(), meldPlace(1, 1, 1) + kOnTop);

    ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
    // Two kongs took eight tiles from 14 and two replacements came, which leaves 8 until he
    // throws.
    EXPECT_EQ(human().handlist.size(), 8u);
    EXPECT_EQ(human().handlist.back(), r2);
    EXPECT_EQ(table->turn.laststep, 2);
    EXPECT_EQ(tilesAccountedFor(), 144);
    ASSERT_TRUE(runtime->tap(&piece(r2)));
    EXPECT_EQ(human().throwlist, std::vector<int>{r2});
}

TEST_F(ClaimsTable, AKongAfterAPassedFirstDrawOrFlowerWinIsTheFirstKong) {
    // 30: he let a hand complete from the deal go; 40: seven flowers.
    for (int before : {30, 40}) {
        SCOPED_TRACE(before);
        openDealtByHuman(1);
        deal({{{tileOf(5, 0), tileOf(5, 1), tileOf(5, 2)}, {}, {}, {}}}, {tileOf(5, 3)},
             {tileOf(28, 0)});
        ASSERT_TRUE(until([this] { return shown("Canvas/DSteel1"); }));
        // Written over just before the press, so the kong is judged against this step. The result
        // must be 1 and not one more than the old value, since only an earlier kong counts towards
        // kong on kong.
        table->turn.laststep = before;
        ASSERT_TRUE(press("Canvas/DSteel1"));
        EXPECT_EQ(table->turn.laststep, 1);
    }
}

TEST_F(ClaimsTable, AnAddedKongRewritesTheRowOfThePongItExtends) {
    openDealtByHuman(1);
    const int five[] = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    const int seven[] = {tileOf(7, 0), tileOf(7, 1), tileOf(7, 2)};
    const int replacement = tileOf(28, 1);
    // The draws follow the play. The human draws and throws a south, seat 2 draws the third five
    // and he pongs it. After his west, seat 2 draws a south and seat 3 the third seven, which he
    // pongs too. Then seats 2, 3 and 4 draw one tile each and the last five reaches him.
    deal({{{five[0], five[1], seven[0], seven[1], tileOf(kWest, 1), tileOf(kWest, 2)}, {}, {}, {}}},
         {tileOf(kSouth, 0), five[2], tileOf(kSouth, 1), seven[2], tileOf(kSouth, 2),
          tileOf(kSouth, 3), tileOf(28, 0), five[3]},
         {replacement});
    // Declared seats claim nothing, so no one gets in ahead of his pongs or changes who draws
    // next.
    for (int p = 2; p <= 4; ++p) seat(p).listenind = 3;
    humanThrows(tileOf(kSouth, 0));
    // He pongs the five of seat 2, then the seven of seat 3.
    for (int tile : {tileOf(kWest, 1), tileOf(kWest, 2)}) {
        ASSERT_TRUE(until([this] { return shown("Canvas/Collide"); }));
        ASSERT_TRUE(press("Canvas/Collide"));
        humanThrows(tile);
    }
    ASSERT_EQ(human().openlist.size(), 2u);
    // Kept to show later that extending the first pong leaves the row of the second one as it was.
    const WinRow secondPong = human().winarray[1];
    EXPECT_EQ(secondPong[0], 4);

    // Each pong takes two tiles from the hand and each throw one, 13 - 3 - 3 = 7, so the eighth
    // tile is the fourth five.
    ASSERT_TRUE(until([this] { return human().handlist.size() == 8; }));
    ASSERT_TRUE(until([this] { return shown("Canvas/ASteel"); }));
    EXPECT_EQ(table->options.detecteddsteelind[7], 0);
    ASSERT_TRUE(press("Canvas/ASteel"));
    EXPECT_TRUE(clipPlayed(1, 36));
    EXPECT_EQ(human().openlist[0], (std::vector<int>{five[0], five[1], five[2], five[3]}));
    // The kind changes from 4, a pong, to 2, an added kong, in the same row. The third field stays
    // 0, as the meld was already open.
    EXPECT_EQ(human().winarray[0], (WinRow{2, 0, 0, 4, 4, 4, 4}));
    EXPECT_EQ(human().winarray[1], secondPong);
    // The pong stays where it was laid, and the new tile goes on top of its first listed tile.
    EXPECT_EQ(piece(five[3]).position(), piece(five[0]).position() + kOnTop);
    EXPECT_EQ(piece(five[3]).rotation(), human().openupangle);
    EXPECT_EQ(piece(five[3]).scale(), AllCsrd::kLyingScale);
    EXPECT_EQ(table->turn.laststep, 1);

    ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
    EXPECT_EQ(human().handlist.back(), replacement);
    // One tile went to the meld and one replacement came, so the hand is back at 8.
    EXPECT_EQ(human().handlist.size(), 8u);
    EXPECT_EQ(tilesAccountedFor(), 144);
}

}  // namespace
}  // namespace hk
