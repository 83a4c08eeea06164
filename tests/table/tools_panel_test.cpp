// The items before the deal: the item panel, per-hand limits and spending at the pick, the
// coloured backs, and the tiles chosen to be dealt.

#include "tools_scene.hpp"

namespace hk {
namespace {

// Joins panel, column and item number, so "Used" and 2 give the path of the label Used2.
std::string itemLabel(const char* column, int item) {
    return kToolPanel + column + std::to_string(item);
}

TEST_F(ToolsTable, BeforeTheDealThePanelOffersItemsOneToThreeWithTheirCounts) {
    // The six counts belong to items 1 to 6 in order. Item 2 has none, yet its button must still
    // be shown.
    openCarrying({1, 0, 10, 2, 0, 1});
    ASSERT_TRUE(press("Canvas/Start"));
    ASSERT_TRUE(press("Canvas/Pan1/Usetool"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::itemsBeforeDeal);
    EXPECT_FALSE(shown("Canvas/Pan1/Usetool"));
    EXPECT_FALSE(shown("Canvas/Pan1/Pass"));
    EXPECT_TRUE(shown("Canvas/Pan1/Toolpanel"));
    EXPECT_EQ(text(kToolPanel + "Notice"), "注意! 㩒左冇得取消。");
    for (int item = 1; item <= 6; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(shown(kToolPanel + "Btn" + std::to_string(item)), item <= 3);
        EXPECT_EQ(text(itemLabel("Used", item)), "0");
        // Column 4 of the base table holds the limit per hand, and column 2 of the player's own
        // table holds the number carried.
        EXPECT_EQ(text(itemLabel("Limit", item)),
                  std::to_string(Allgamedatanodestory::kBaseTools[item - 1][4]));
        EXPECT_EQ(text(itemLabel("Carried", item)),
                  std::to_string(progress->alltools[item - 1][2]));
    }
    EXPECT_FALSE(press(kToolPanel + "Btn4")) << "a turn item is not offered before the deal";
    // The items of the turn wait for the turn.
    ASSERT_TRUE(press("Canvas/Pan1/Turntool"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::itemsBeforeDeal);
}

// The picks that count are the smallest of picks made, limit and number carried. Five picks of
// item 3 with 10 carried stop at its limit of 4 and leave 6; three picks with 2 carried stop at 2
// and leave 0.
TEST_F(ToolsTable, APickSpendsTheItemAtOnceWithinItsLimitPerHand) {
    const struct {
        const char* name;
        int item;  // 1..3
        int carried, picks;
        int used, left;
    } cases[] = {
        {"item 1 once a hand", 1, 3, 2, 1, 2},
        {"item 3 four times a hand", 3, 10, 5, 4, 6},
        {"no more than carried", 3, 2, 3, 2, 0},
        {"none carried", 2, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Carried carried{1, 0, 0, 0, 0, 0};  // item 1 makes the offer in any case
        carried[c.item - 1] = c.carried;
        openCarrying(carried);
        ASSERT_TRUE(press("Canvas/Start"));
        ASSERT_TRUE(press("Canvas/Pan1/Usetool"));
        // Picks beyond the limit must still find a button to press; they just change nothing.
        for (int k = 0; k < c.picks; ++k)
            ASSERT_TRUE(press(kToolPanel + "Btn" + std::to_string(c.item)));
        EXPECT_EQ(table->items.toolusedcount[c.item - 1], c.used);
        EXPECT_EQ(table->items.toolusenew[c.item - 1], c.used);
        // The panel has not been closed yet, so the item is already spent at the pick.
        EXPECT_EQ(progress->alltools[c.item - 1][2], c.left);
        EXPECT_EQ(text(itemLabel("Used", c.item)), std::to_string(c.used));
        EXPECT_EQ(text(itemLabel("Carried", c.item)), std::to_string(c.left));
        EXPECT_TRUE(shown("Canvas/Pan1/Toolpanel")) << "items 1 to 3 act when it closes";
    }
}

TEST_F(ToolsTable, ColouredBacksLastTheHandAndTheLimitsStartAgainWithTheNext) {
    openCarrying({2, 0, 4, 0, 0, 0});
    ASSERT_TRUE(press("Canvas/Start"));
    ASSERT_TRUE(press("Canvas/Pan1/Usetool"));
    ASSERT_TRUE(press(kToolPanel + "Btn1"));
    ASSERT_TRUE(press(kToolPanel + "Btn3"));
    ASSERT_TRUE(press(kToolPanel + "Btn3"));
    ASSERT_TRUE(press(kToolPanel + "Go"));
    EXPECT_FALSE(shown("Canvas/Pan1/Toolpanel"));
    EXPECT_EQ(table->turn.gamestate, TablePhase::idle);
    EXPECT_TRUE(shown("Canvas/Owner")) << "the deal goes on";
    // Material 5 of a piece is the one that shows its back.
    auto back = [this](int tile) { return piece(tile).materials()[5]; };
    // Item 1 turns the backs green, and the two picks of item 3 make 36 and 37 yellow. Their
    // neighbours 35, 38 and 39 stay green, so the yellow must not spread to them.
    for (int tile : {0, 35, 38, 39, 143}) EXPECT_EQ(back(tile), "Pic/Materials/greenside") << tile;
    for (int tile : {36, 37}) EXPECT_EQ(back(tile), "Pic/Materials/yellowside") << tile;

    diceToWallBreak();
    toHumanTurn();
    EXPECT_EQ(back(36), "Pic/Materials/yellowside") << "for the rest of the hand";
    // Ends the hand at once as a draw, which brings up the panel with the Next button.
    table->nocarddraw();
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    for (int tile = 0; tile < 144; ++tile) ASSERT_EQ(back(tile), "Pic/Materials/back") << tile;
    ASSERT_TRUE(shown("Canvas/Pan1/Usetool"));
    ASSERT_TRUE(press("Canvas/Pan1/Usetool"));
    // The count of uses starts again at 0, but spending lasts: 2 carried less 1 leaves 1.
    EXPECT_EQ(text(itemLabel("Used", 1)), "0");
    EXPECT_EQ(text(itemLabel("Carried", 1)), "1");
    ASSERT_TRUE(press(kToolPanel + "Btn1"));
    EXPECT_EQ(progress->alltools[0][2], 0);
    // Item 1 may be used once a hand, so this second use works only because the limit was renewed.
    EXPECT_EQ(table->items.toolusedcount[0], 1);
}

TEST_F(ToolsTable, ChosenTilesWithinTheirLimitsAreDealtToTheHuman) {
    openCarrying({0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(press("Canvas/Start"));
    ASSERT_TRUE(press("Canvas/Pan1/Usetool"));
    ASSERT_TRUE(press(kToolPanel + "Btn2"));
    ASSERT_TRUE(press(kToolPanel + "Go"));
    EXPECT_TRUE(shown("Canvas/Pan1/Selectcard"));
    EXPECT_FALSE(shown("Canvas/Owner")) << "the deal waits for the choice";
    // There are 42 counters: 34 faces with four copies each, then the 8 flowers with one each.
    for (int c = 0; c < 42; ++c)
        ASSERT_EQ(text("Canvas/Pan1/Selectcard/Count" + std::to_string(c)), "0") << c;

    const struct {
        const char* button;  // under Selectcard/Keys
        int counter, value, total;
    } steps[] = {
        {"Plus0", 0, 1, 1},   {"Plus0", 0, 2, 2},   {"Plus0", 0, 3, 3},
        {"Plus0", 0, 4, 4},   {"Plus0", 0, 4, 4},    // four copies of a face
        {"Minus1", 1, 0, 4},                         // nothing to take away
        {"Plus34", 34, 1, 5}, {"Plus1", 1, 0, 5},    // five tiles in all
        {"Minus0", 0, 3, 4},  {"Plus34", 34, 1, 4},  // one of each flower
        {"Plus1", 1, 1, 5},
    };
    // The steps build on one another. Plus1 is refused while four copies of face 0 and one flower
    // make five; after Minus0 the total is 4, the second Plus34 fails on the flower's own limit,
    // and the last Plus1 fits.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(press(std::string("Canvas/Pan1/Selectcard/Keys/") + s.button));
        EXPECT_EQ(table->items.cardpreselected[s.counter], s.value);
        EXPECT_EQ(table->items.cardselectedcount, s.total);
        EXPECT_EQ(text("Canvas/Pan1/Selectcard/Count" + std::to_string(s.counter)),
                  std::to_string(s.value));
    }

    ASSERT_TRUE(press("Canvas/Pan1/Selectcard/Done"));
    EXPECT_FALSE(shown("Canvas/Pan1/Selectcard"));
    diceToWallBreak();
    // Ascending counters into the human's first block, then the first tile of his second.
    const std::vector<int> chosen = {0, 1, 2, 4, 136};
    for (size_t k = 0; k < chosen.size(); ++k)
        EXPECT_EQ(table->wall.backlist[dealtFrom(1, static_cast<int>(k))], chosen[k]) << k;
    // The deal uses up the choice, so it cannot carry over into another hand.
    EXPECT_EQ(table->items.cardselectedcount, 0);
    toHumanTurn();
    // The flower is left out here because it does not stay in the hand; it is looked for among the
    // flowers laid aside below.
    for (int tile : {0, 1, 2, 4})
        EXPECT_NE(std::find(human().handlist.begin(), human().handlist.end(), tile),
                  human().handlist.end())
            << tile;
    EXPECT_NE(std::find(human().flowerlist.begin(), human().flowerlist.end(), 136),
              human().flowerlist.end());
}

}  // namespace
}  // namespace hk
