// A tap on a tile piece: a discard only for a piece of the human's hand in his turn.

#include "pieces_table.hpp"

namespace hk {
namespace {

// Plays the real table up to the human's discard, then taps tile pieces and checks which taps
// count. A tap passes only when the turn, the piece's tappable mark and its place in the hand all
// agree, and the tests break these conditions one by one. The last test follows what an accepted
// discard does to the waits the player had declared.
TEST_F(PiecesTable, ATapInTurnDiscardsThePieceOnceEvenWhenTappedTwice) {
    untilHumanDiscards();
    const int tile = human().handlist[3];
    const size_t handSize = human().handlist.size();
    EXPECT_TRUE(runtime->tap(&piece(tile)));
    runtime->tap(&piece(tile));
    EXPECT_EQ(human().throwlist, std::vector<int>{tile});
    EXPECT_EQ(human().handlist.size(), handSize - 1);
    EXPECT_EQ(box(tile).clickable, 0);
    EXPECT_EQ(table->turn.player1turn, 0);
}

// The first wall case has an order that is valid for the hand, 0, and the second adds the tappable
// mark, so neither is enough to discard a wall piece.
TEST_F(PiecesTable, TapsOnPiecesOutsideTheHumansHandDoNothing) {
    untilHumanDiscards();
    const int inHand = human().handlist[0];
    const int inWall = table->wall.backlist[0];
    const struct {
        const char* name;
        int tile;
        int clickable;
        int orderinhand;
    } cases[] = {
        {"a wall piece", inWall, 0, 0},
        // A piece gone back to the wall may still carry the marks of an earlier hand.
        {"a wall piece still marked tappable", inWall, 1, 0},
        {"a hand position past the hand", inWall, 1, 20},
        {"a negative hand position", inWall, 1, -1},
        {"a hand piece not marked tappable", inHand, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks are put back after each case; otherwise the hand piece, left at clickable 0 by
        // the last case, would refuse the closing tap.
        const int savedClick = box(c.tile).clickable, savedOrder = box(c.tile).orderinhand;
        box(c.tile).clickable = c.clickable;
        box(c.tile).orderinhand = c.orderinhand;
        runtime->tap(&piece(c.tile));
        EXPECT_TRUE(human().throwlist.empty());
        EXPECT_EQ(table->turn.player1turn, 1);
        box(c.tile).clickable = savedClick;
        box(c.tile).orderinhand = savedOrder;
    }
    // An accepted tap at the end shows that the refusals above came from the pieces and not from a
    // turn already over.
    runtime->tap(&piece(inHand));
    EXPECT_EQ(human().throwlist, std::vector<int>{inHand}) << "the turn is still the human's";
}

TEST_F(PiecesTable, ATapWhileAComputerSeatThinksDoesNothing) {
    untilHumanDiscards();
    runtime->tap(&piece(human().handlist[0]));
    ASSERT_TRUE(runtime->runUntil([this] { return table->turn.activeplayer == 2; }, 30));
    const int tile = human().handlist[0];
    // The piece must still be marked tappable here, so that only the turn can be the reason for
    // the refusal.
    ASSERT_EQ(box(tile).clickable, 1);
    runtime->tap(&piece(tile));
    EXPECT_EQ(human().throwlist.size(), 1u);
    EXPECT_EQ(box(tile).clickable, 1) << "the piece stays tappable for his next turn";
}

// A row of forlisten is a tile to throw followed by the waits it leaves: {tile, 5, 8} gives
// listenlist {5, 8}. With no row for the thrown tile, listenind and splisten fall to 0 and the
// list is emptied.
TEST_F(PiecesTable, DiscardingWithReadyOptionsKeepsTheChosenWaitsOrDropsThem) {
    const struct {
        const char* name;
        bool optionForTile;
        int listenind;
        std::vector<int> listenlist;
        int splisten;
    } cases[] = {
        {"an option for the tile", true, 2, {5, 8}, 2},
        {"no option for the tile", false, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap spends the turn, so each case needs a table of its own.
        SetUp();
        untilHumanDiscards();
        const int tile = human().handlist[2], other = human().handlist[5];
        // A row for another tile is present in both cases and must not be taken for this one.
        table->options.forlisten = {{other, 9}};
        // The first option for the tile counts, not a later one.
        if (c.optionForTile)
            table->options.forlisten.insert(table->options.forlisten.end(),
                                            {{tile, 5, 8}, {tile, 7}});
        human().listenind = 1;
        human().splisten = 2;
        // The list starts with the waits of all the rows together, so the test sees it narrowed to
        // the thrown tile's own.
        human().listenlist = {9, 5, 8, 7};
        runtime->tap(&piece(tile));
        EXPECT_EQ(human().listenind, c.listenind);
        EXPECT_EQ(human().listenlist, c.listenlist);
        EXPECT_EQ(human().splisten, c.splisten);
        EXPECT_EQ(human().throwlist, std::vector<int>{tile});
    }
}

}  // namespace
}  // namespace hk
