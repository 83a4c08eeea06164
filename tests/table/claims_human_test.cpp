// The human's claims of a discard: his kong, pong and chow prompts, the melds they make, and the
// claim order that asks him first.

#include "claims_scene.hpp"

namespace hk {
namespace {

// Every claim prompt a discard can raise here, listed so a test can check that the whole row is
// down, both after an answer and where nothing was offered.
const std::vector<std::string> kClaimButtons = {"Canvas/Steel",   "Canvas/Collide", "Canvas/UP1",
                                                "Canvas/UP2",     "Canvas/UP3",     "Canvas/Pass",
                                                "Canvas/DSteel1", "Canvas/ASteel"};

// Each case opens a fresh table and plays the same start: the human throws a South, then seat 2,
// declared ready, throws the fourth five it draws. He could pong or kong it and seat 3 could chow
// it, so the outcome shows who was asked first.
TEST_F(ClaimsTable, TheHumanIsAskedFirstAndHisClaimEndsTheOrder) {
    const int fives[] = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2)};
    const int thrown = tileOf(5, 3);
    const int replacement = tileOf(28, 0);
    const struct {
        const char* button;
        std::vector<int> meld;  // empty: he lets it go
        WinRow row;
    } cases[] = {
        {"Canvas/Collide", {fives[0], fives[1], thrown}, {4, 0, 0, 4, 4, 4, 0}},
        {"Canvas/Steel", {fives[0], fives[1], fives[2], thrown}, {3, 0, 0, 4, 4, 4, 4}},
        {"Canvas/Pass", {}, {}},
    };
    // In an expected row, slot 0 is the kind of meld (4 a claimed pong, 3 a claimed kong) and the
    // tiles follow from slot 3 as face less one, so a five reads 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        openDealtByHuman(1);
        // Seat 3, next after the discarder, would chow the five with its four and six.
        deal({{{fives[0], fives[1], fives[2]}, {}, {tileOf(4, 0), tileOf(6, 0)}, {}}},
             {tileOf(kSouth, 0), thrown}, {replacement});
        // Declared, so it throws the five it draws instead of keeping it.
        seat(2).listenind = 3;
        humanThrows(tileOf(kSouth, 0));
        ASSERT_TRUE(until([this] { return shown("Canvas/Pass"); }));
        EXPECT_TRUE(shown("Canvas/Steel"));
        EXPECT_TRUE(shown("Canvas/Collide"));
        for (const char* chow : {"Canvas/UP1", "Canvas/UP2", "Canvas/UP3"})
            EXPECT_FALSE(shown(chow)) << "seat 2 sits after him";
        // Pass will take up the claim order where it stopped, which is how seat 3 gets its chow in
        // the last case.
        EXPECT_EQ(table->turn.passind, Prompt::claimOrderAgain);
        EXPECT_EQ(table->options.usefulornot, 0) << "the first of his three fives";
        EXPECT_EQ(table->turn.player1turn, 0);
        // Copied before the claim moves the piece; the marker must later stand on this very spot.
        const Vec3 discardAt = piece(thrown).position();

        ASSERT_TRUE(press(c.button));
        for (const auto& b : kClaimButtons) EXPECT_FALSE(shown(b)) << b;
        if (c.meld.empty()) {
            ASSERT_TRUE(until([this] { return !seat(3).openlist.empty(); }));
            // Seat 3's own tiles come first and the claimed one last, not in the order of the run.
            EXPECT_EQ(seat(3).openlist[0], (std::vector<int>{tileOf(4, 0), tileOf(6, 0), thrown}));
            EXPECT_TRUE(human().openlist.empty());
            continue;
        }
        const bool kong = c.meld.size() == 4;
        EXPECT_TRUE(clipPlayed(1, kong ? 36 : 34));
        EXPECT_EQ(table->turn.activeplayer, 1);
        EXPECT_EQ(table->turn.laststep, kong ? 1 : 0);
        ASSERT_EQ(human().openlist.size(), 1u);
        EXPECT_EQ(human().openlist[0], c.meld);
        // Slot 6 holds a fourth tile, so it is compared only for the kong.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(human().winarray[0][k], c.row[k]) << k;
        if (kong) {
            EXPECT_EQ(human().winarray[0][6], 4);
        }
        // A claimed discard leaves -1 in the thrower's list, keeping its place.
        EXPECT_EQ(seat(2).throwlist, std::vector<int>{-1});
        ASSERT_EQ(table->ui.eatencards.size(), 1u);
        const SceneObject* marker = table->ui.eatencards[0];
        EXPECT_EQ(marker->position(), discardAt);
        EXPECT_EQ(marker->rotation(), seat(2).openupangle);
        EXPECT_EQ(marker->sprite(), "Pic/UI/5");
        EXPECT_TRUE(marker->activeInHierarchy());
        // The claimed tile is last in the meld and is left out here; its place is checked once his
        // turn to throw has come.
        for (size_t k = 0; k + 1 < c.meld.size(); ++k) {
            const SceneObject& p = piece(c.meld[k]);
            EXPECT_EQ(p.position(), meldPlace(1, 0, static_cast<int>(k))) << k;
            EXPECT_EQ(p.rotation(), human().openupangle);
            EXPECT_EQ(p.scale(), AllCsrd::kLyingScale);
        }

        // He discards next; a kong first draws its replacement.
        ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
        // The fourth tile of a kong lies on the middle one, 4 along and 3 up from the first, while
        // a pong's third lies 8 along.
        EXPECT_EQ(piece(thrown).position(),
                  kong ? meldPlace(1, 0, 1) + kOnTop : meldPlace(1, 0, 2));
        EXPECT_EQ(piece(thrown).rotation(), human().openupangle);
        // Both claims end at 11: a pong takes two of his 13, a kong takes three and draws one
        // back.
        EXPECT_EQ(human().handlist.size(), 11u);
        if (kong) {
            EXPECT_EQ(human().handlist.back(), replacement);
            EXPECT_EQ(table->turn.laststep, 1);
        }
        EXPECT_TRUE(seat(3).openlist.empty()) << "seat 3 was never asked";
        EXPECT_EQ(tilesAccountedFor(), 144);
        // Melded pieces are no longer his to throw.
        runtime->tap(&piece(c.meld[0]));
        // The one entry is the South he opened with, so the tap on the melded piece threw nothing
        // and his turn stays open.
        EXPECT_EQ(human().throwlist.size(), 1u);
        EXPECT_EQ(table->turn.player1turn, 1);
    }
}

// Seats 2, 3 and 4 throw what they draw; the human holds 3, 4, 6 and 7 of dots.
class HumanChows : public ClaimsTable {
  protected:
    // Lays the draws so that the five reaches `discarder`, and returns once that seat has thrown
    // it. For seat 4 the draws are South, red, red, five; the human holds no red, so those throws
    // offer him nothing.
    void throwFiveFrom(int discarder, int humanListenind) {
        openDealtByHuman(1);
        std::vector<int> draws = {tileOf(kSouth, 0)};
        for (int p = 2; p <= 4; ++p) draws.push_back(p == discarder ? five : tileOf(kRed, p - 2));
        deal({{{tileOf(3, 0), tileOf(4, 0), tileOf(6, 0), tileOf(7, 0)}, {}, {}, {}}}, draws);
        for (int p = 2; p <= 4; ++p) seat(p).listenind = 3;
        humanThrows(tileOf(kSouth, 0));
        // Set after his own throw, so this is the state in force when the five lands.
        human().listenind = humanListenind;
        ASSERT_TRUE(until([&] { return seat(discarder).throwlist.size() == 1; }));
    }
    const int five = tileOf(5, 0);
};

// He holds no five, so only chows can be offered, and seat 4 is the seat just before him.
TEST_F(HumanChows, TheDiscardOfSeat4OffersEachChowThatFits) {
    const struct {
        const char* button;
        std::vector<int> meld;
        std::array<int, 3> faces;
    } cases[] = {
        {"Canvas/UP1", {tileOf(3, 0), tileOf(4, 0), five}, {2, 3, 4}},
        {"Canvas/UP2", {tileOf(4, 0), tileOf(6, 0), five}, {3, 5, 4}},
        {"Canvas/UP3", {tileOf(6, 0), tileOf(7, 0), five}, {5, 6, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        throwFiveFrom(4, 0);
        ASSERT_TRUE(until([this] { return shown("Canvas/Pass"); }));
        EXPECT_FALSE(shown("Canvas/Steel"));
        EXPECT_FALSE(shown("Canvas/Collide"));
        // The first entry counts the chows, then come pairs of places in his hand: 0 and 1 are the
        // 3 and 4, 1 and 2 the 4 and 6, 2 and 3 the 6 and 7.
        EXPECT_EQ(table->options.usefulornotarr, (std::array<int, 7>{3, 0, 1, 1, 2, 2, 3}));
        const char* const buttons[] = {"Canvas/UP1", "Canvas/UP2", "Canvas/UP3"};
        // The buttons show the runs in order, 3 4 5, 4 5 6 and 5 6 7, unlike the melds, which put
        // the claimed five last.
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(shown(buttons[k]));
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(find(std::string(buttons[k]) + "/U1p" + std::to_string(j + 1)).sprite(),
                          "Pic/UI/" + std::to_string(3 + k + j));
        }

        ASSERT_TRUE(press(c.button));
        EXPECT_TRUE(clipPlayed(1, 35));
        EXPECT_EQ(table->turn.cardjustupped, 5);
        const auto& log = runtime->device().logLines();
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "current active player is : 4 --- acard upped uid : 5"),
                  log.end());
        ASSERT_EQ(human().openlist.size(), 1u);
        EXPECT_EQ(human().openlist[0], c.meld);
        // Kind 5 is a chow.
        EXPECT_EQ(human().winarray[0][0], 5);
        EXPECT_EQ(human().winarray[0][2], 0);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(human().winarray[0][3 + j], c.faces[j]);
        ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
        EXPECT_EQ(piece(five).position(), meldPlace(1, 0, 2));
        EXPECT_EQ(human().handlist.size(), 11u);
        EXPECT_EQ(seat(4).throwlist, std::vector<int>{-1});
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

TEST_F(HumanChows, NothingIsOfferedOnOtherSeatsDiscardsOrOnceHeHasDeclared) {
    // Seats 2 and 3 do not sit just before him; seat 4 does, but there he has declared.
    const struct { int discarder, listenind; } cases[] = {{2, 0}, {3, 0}, {4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discarder);
        throwFiveFrom(c.discarder, c.listenind);
        // Without a prompt the chain goes on to the next seat's draw.
        const int next = c.discarder % 4 + 1;
        // A hand of 14 means the next seat has drawn, so the claim order is over; after seat 4
        // that is the human himself.
        ASSERT_TRUE(until([&] { return seat(next).handlist.size() == 14; }));
        for (const auto& b : kClaimButtons) EXPECT_FALSE(shown(b)) << b;
        EXPECT_EQ(seat(c.discarder).throwlist, std::vector<int>{five});
        EXPECT_TRUE(human().openlist.empty());
    }
}

// Who holds a pair of the discard is counted once as it lands. While he is asked, seat 3 comes to
// hold two fives (taken from the wall for two of its own tiles): after his Pass the count is not
// trusted, and seat 3 pongs.
TEST_F(HumanChows, AHandThatChangedWhileHeWasAskedIsReadAgainAfterHisPass) {
    throwFiveFrom(4, 0);
    ASSERT_TRUE(until([this] { return shown("Canvas/Pass"); }));
    player& s = seat(3);
    // The helper declared seat 3 ready; undo that so it is free to claim.
    s.listenind = 0;
    const std::vector<int> fives = {tileOf(5, 1), tileOf(5, 2)};
    std::vector<int>& wall = table->wall.backlist;
    // Each five is swapped for one of seat 3's own tiles, so no tile is doubled or lost and the
    // total stays 144.
    for (size_t k = 0; k < fives.size(); ++k) {
        const auto at = std::find(wall.begin(), wall.end(), fives[k]);
        ASSERT_NE(at, wall.end());
        *at = s.handlist[k];
        s.handlist[k] = fives[k];
    }
    // The fives were written over whatever stood in the first two places, so the hand is put back
    // in order before the game reads it.
    std::sort(s.handlist.begin(), s.handlist.end());
    ASSERT_EQ(tilesAccountedFor(), 144);

    ASSERT_TRUE(press("Canvas/Pass"));
    ASSERT_TRUE(until([&] { return !s.openlist.empty(); }));
    // Seat 3 does not follow seat 4, so a pong is its way to this tile.
    EXPECT_EQ(s.openlist[0], (std::vector<int>{fives[0], fives[1], five}));
    EXPECT_EQ(s.winarray[0][0], 4);
    EXPECT_TRUE(human().openlist.empty());
}

}  // namespace
}  // namespace hk
