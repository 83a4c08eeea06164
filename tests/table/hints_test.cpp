// Discard hints at the table: off by default, on by the player's setting or its button, each
// naming a discard and what it leaves, as the hint helper works them out.

#include "table/discard_hints_shown.hpp"
#include "table/table_guide.hpp"
#include "win_table.hpp"

namespace hk {
namespace {

class HintTable : public WinTable {
  protected:
    void toHisDiscard() {
        openWithDealer(1);
        CraftedWall w;
        w.hands[1] = chainHand();
        w.draws = {tileOf(kNorth, 3)};
        layWall(w);
        quietComputers();
        toHumanPrompt();
        ASSERT_EQ(table->turn.player1turn, 1);
    }
    void look() { find("TableGuide").get<TableGuide>()->update(); }
};

TEST_F(HintTable, HintsShowOnlyWhenWantedAndNameTheBestDiscards) {
    toHisDiscard();
    look();
    EXPECT_FALSE(shown("Canvas/Hints")) << "off by default";

    ASSERT_TRUE(press("Canvas/Hintbtn"));
    EXPECT_TRUE(runtime->platform().settings.discardHints);
    ASSERT_TRUE(shown("Canvas/Hints"));
    const std::vector<DiscardHint> hints = humanHints(*table);
    ASSERT_GE(hints.size(), 3u);
    // Throwing the North leaves the chain hand ready on the 4 and 7 bamboo: 8 tiles to win on.
    EXPECT_EQ(hints[0].face, kNorth);
    EXPECT_EQ(find("Canvas/Hints/Hint0/Face").sprite(), "Pic/UI/31");
    EXPECT_EQ(find("Canvas/Hints/Hint0/Text").label()->text, "打咗就聽，8 隻食得");
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(find("Canvas/Hints/Hint" + std::to_string(k) + "/Face").sprite(),
                  "Pic/UI/" + std::to_string(hints[k].face));
        EXPECT_EQ(find("Canvas/Hints/Hint" + std::to_string(k) + "/Text").label()->text,
                  hintLine(hints[k]));
    }

    // Not in the computers' turns.
    tapTile(tileOf(kNorth, 3));
    look();
    EXPECT_FALSE(shown("Canvas/Hints"));

    ASSERT_TRUE(press("Canvas/Hintbtn"));
    EXPECT_FALSE(runtime->platform().settings.discardHints);
}

}  // namespace
}  // namespace hk
