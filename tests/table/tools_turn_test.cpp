// The items of the human's turn: the magnifier and the bad hand, and how they hold the turn.

#include "tools_scene.hpp"

namespace hk {
namespace {

// Runs the two items usable in the human's own turn through the real scene. Each test opens a
// table with carried items, plays to the human's turn and opens the item panel, which moves
// turn.player1turn off 1 and so blocks discards. Picking an item spends it at once and leads to a
// seat choice; closing the panel or finishing the item must bring player1turn back to 1. The
// checks read the same table state that the buttons change: turn, carried counts, hand sizes and
// tile rotations.
bool handTurnedTo(const AllCsrd& t, int p, const Vec3& rotation) {
    const player& s = t.seat(Seat(p));
    // An empty hand passes, as all_of is true over no tiles; a single tile at another angle fails
    // the whole hand.
    return std::all_of(s.handlist.begin(), s.handlist.end(),
                       [&](int tile) { return t.wall.allcards[tile]->rotation() == rotation; });
}

TEST_F(ToolsTable, TheTurnItemsHoldTheTurnWhileThePanelIsOpen) {
    openCarrying({0, 0, 0, 3, 3, 0});
    ASSERT_TRUE(press("Canvas/Start"));
    diceToWallBreak();
    toHumanTurn();
    table->ui.Buttonlisten->setActive(true);  // a prompt of his turn, as when his hand is ready

    ASSERT_TRUE(press("Canvas/Pan1/Turntool"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::itemsInTurn);
    EXPECT_EQ(table->turn.player1turn, 2);
    // Items 4 and 5 are the only ones carried here, so this does not show whether other items
    // would be offered if he had them.
    for (int item = 1; item <= 6; ++item)
        EXPECT_EQ(shown(kToolPanel + "Btn" + std::to_string(item)), item == 4 || item == 5) << item;
    const size_t hand = human().handlist.size();
    runtime->tap(&piece(human().handlist.back()));
    EXPECT_EQ(human().handlist.size(), hand) << "no discard while the panel is open";
    EXPECT_FALSE(press("Canvas/Listen")) << "nor a prompt of the turn";

    ASSERT_TRUE(press(kToolPanel + "Go"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::playing);
    EXPECT_EQ(table->turn.player1turn, 1);
    EXPECT_TRUE(find("Canvas/Listen").interactable);
    EXPECT_EQ(progress->alltools[3][2], 3) << "nothing picked, nothing spent";
    // The test raised this prompt by hand, so it also takes it down before the discard.
    table->ui.Buttonlisten->setActive(false);

    ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
    EXPECT_EQ(human().handlist.size(), hand - 1);
    // The press itself still succeeds after the discard; what must not change is the phase, and
    // the panel must stay closed.
    ASSERT_TRUE(press("Canvas/Pan1/Turntool"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::playing) << "not the human's moment";
    EXPECT_FALSE(shown("Canvas/Pan1/Toolpanel"));
}

// Case 2 matters for the way back: a declared hand must return to lying face down, not to the
// usual standing angle.
TEST_F(ToolsTable, TheMagnifierShowsOneSeatsHandUntilItCloses) {
    const struct {
        const char* name;
        int look;      // seat button pressed first; 0: close at once
        int declared;  // a computer seat whose declared hand lies face down; 0: none
    } cases[] = {
        {"seat 3", 3, 0},
        {"a declared seat", 4, 4},
        {"closed before looking", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCarrying({0, 0, 0, 2, 0, 0});
        ASSERT_TRUE(press("Canvas/Start"));
        diceToWallBreak();
        toHumanTurn();
        // Declaring by hand needs both steps: listenind marks the seat, and the tiles must be
        // turned to match.
        if (c.declared) {
            seat(c.declared).listenind = 3;
            for (int tile : seat(c.declared).handlist)
                piece(tile).setRotation(seat(c.declared).opendownangle);
        }
        ASSERT_TRUE(press("Canvas/Pan1/Turntool"));
        ASSERT_TRUE(press(kToolPanel + "Btn4"));
        EXPECT_FALSE(shown("Canvas/Pan1/Toolpanel"));
        EXPECT_TRUE(shown("Canvas/Pan1/Mglasspan"));
        // Item 4 is row 3, so the 2 carried become 1 at the pick, even in the case that closes
        // without looking.
        EXPECT_EQ(progress->alltools[3][2], 1);
        EXPECT_EQ(table->items.toolusedcount[3], 1);

        if (c.look) {
            ASSERT_TRUE(press("Canvas/Pan1/Mglasspan/Seat" + std::to_string(c.look)));
            EXPECT_EQ(table->turn.player1turn, 5);
            EXPECT_TRUE(handTurnedTo(*table, c.look, seat(c.look).openupangle));
            // Any seat but the one looked at will do: looks at 3 and 4 both give seat 2, which is
            // undeclared, so its hidden pose is handlistangle.
            const int other = c.look == 2 ? 3 : 2;
            ASSERT_TRUE(press("Canvas/Pan1/Mglasspan/Seat" + std::to_string(other)));
            EXPECT_TRUE(handTurnedTo(*table, other, seat(other).handlistangle)) << "one per use";
        }
        ASSERT_TRUE(press("Canvas/Pan1/Mglasspan/Close"));
        EXPECT_FALSE(shown("Canvas/Pan1/Mglasspan"));
        EXPECT_EQ(table->turn.player1turn, 1);
        EXPECT_EQ(table->turn.gamestate, TablePhase::playing);
        // Checks all three computer seats, so a hand left open or turned to the wrong hidden angle
        // shows up.
        for (int p = 2; p <= 4; ++p) {
            const Vec3 hidden = p == c.declared ? seat(p).opendownangle : seat(p).handlistangle;
            EXPECT_TRUE(handTurnedTo(*table, p, hidden)) << "seat " << p;
        }
        const size_t hand = human().handlist.size();
        ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
        EXPECT_EQ(human().handlist.size(), hand - 1) << "the turn goes on";
    }
}

TEST_F(ToolsTable, TheBadHandHitsAComputerSeatThatIsNotReady) {
    const struct {
        const char* name;
        std::array<int, 3> listenind;  // seats 2, 3, 4
        std::vector<int> presses;      // seat buttons, in order
        int hit;                       // 0: nobody
    } cases[] = {
        {"seat 3", {0, 0, 0}, {3}, 3},
        {"a ready seat is refused", {0, 3, 0}, {3, 4}, 4},
        {"all declared: spent, nobody hit", {3, 3, 3}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCarrying({0, 0, 0, 0, 2, 0});
        ASSERT_TRUE(press("Canvas/Start"));
        diceToWallBreak();
        toHumanTurn();
        // The array starts at seat 2, hence p - 2; 3 marks a seat as ready, 0 as not.
        for (int p = 2; p <= 4; ++p) seat(p).listenind = c.listenind[p - 2];
        ASSERT_TRUE(press("Canvas/Pan1/Turntool"));
        ASSERT_TRUE(press(kToolPanel + "Btn5"));
        EXPECT_EQ(progress->alltools[4][2], 1) << "spent at the pick";
        EXPECT_EQ(shown("Canvas/Pan1/Bhandpan"), c.hit != 0);
        // With no seat left to hit, the seat choice never opens and the item panel stays, so Go is
        // needed below to resume the turn.
        EXPECT_EQ(shown("Canvas/Pan1/Toolpanel"), c.hit == 0);
        for (size_t k = 0; k < c.presses.size(); ++k) {
            ASSERT_TRUE(press("Canvas/Pan1/Bhandpan/Seat" + std::to_string(c.presses[k])));
            // Only the last press hits. With presses {3, 4}, seat 3 is refused, so the choice
            // stays open and player1turn stays 2; seat 4 then closes it and gives the turn back.
            const bool last = k + 1 == c.presses.size();
            EXPECT_EQ(shown("Canvas/Pan1/Bhandpan"), !last);
            EXPECT_EQ(table->turn.player1turn, last ? 1 : 2);
        }
        if (c.hit == 0) {
            ASSERT_TRUE(press(kToolPanel + "Go"));
        }
        EXPECT_EQ(table->turn.gamestate, TablePhase::playing);
        EXPECT_EQ(table->turn.player1turn, 1);
        // The hit seat's aistate becomes 10 while the others keep 1; with hit 0 no seat matches,
        // so all three must still be 1.
        for (int p = 2; p <= 4; ++p) EXPECT_EQ(seat(p).aistate, p == c.hit ? 10 : 1) << p;
    }
}

}  // namespace
}  // namespace hk
