// Sitting down at the table: energy, game mode, voices and the state before the first hand.

#include "table_scene.hpp"

namespace hk {
namespace {

// The same seed is used for each row, so the mode is the only input that differs. Rows may share a
// rule set and still part on the minimum: modes 8 and 9 both give set 5, with 0 and 5 fan. Modes 0
// and 10 have no rule set of their own and leave both values at 0.
TEST_F(TableScene, TheModeChoosesRuleSetMinimumFanAndPictures) {
    const struct {
        int mode, hkorgd, fanrequired;
        const char* rules;  // the scene's own picture stays for an unknown mode
        const char* fan;
    } cases[] = {
        {1, 1, 0, "Pic/hk1", "Pic/UI/0"},    {2, 2, 0, "Pic/hk2", "Pic/UI/0"},
        {3, 2, 3, "Pic/hk2", "Pic/UI/3"},    {5, 3, 3, "Pic/gd1", "Pic/UI/3"},
        {7, 4, 5, "Pic/gd2", "Pic/UI/5"},    {8, 5, 0, "Pic/table5", "Pic/UI/0"},
        {9, 5, 5, "Pic/table5", "Pic/UI/5"}, {0, 0, 0, nullptr, "Pic/UI/0"},
        {10, 0, 0, nullptr, "Pic/UI/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(7, [&](Allgamedatanodestory& d) { d.gamemodei = c.mode; });
        EXPECT_EQ(table->scoring.hkorgd, c.hkorgd);
        EXPECT_EQ(table->scoring.fanrequired, c.fanrequired);
        // A null name has nothing fixed to compare with, and the guard keeps the null pointer out
        // of the comparison.
        if (c.rules) {
            EXPECT_EQ(find("Gametypeimg").sprite(), c.rules);
        }
        EXPECT_EQ(find("Gametypefan").sprite(), c.fan);
    }
}

// One energy is the edge case: the charge takes it to exactly 0 and the table still opens.
TEST_F(TableScene, SittingDownCostsOneEnergySavedAtOnce) {
    open(7, [](Allgamedatanodestory& d) {
        d.enery = 1;
        d.money = 1234;
    });
    // The count in memory, the stored value and the label must agree before a hand is played.
    EXPECT_EQ(progress->enery, 0);
    EXPECT_EQ(runtime->store().getInt("saveenery"), 0);
    ASSERT_TRUE(find("Canvas/Pan0/Energy/Energyi").label());
    EXPECT_EQ(find("Canvas/Pan0/Energy/Energyi").label()->text, "0");
    EXPECT_EQ(find("Canvas/Pan0/Energy/Moneyi").label()->text, "1234");
}

// Row r holds the clips of seat r + 1. With morf 0 the folders of seats 1 and 3 change places,
// while seats 2 and 4 keep theirs.
TEST_F(TableScene, TheFemaleVoicesSwapTheHumansFolderWithTheOppositeSeats) {
    const struct {
        int morf;
        const char* folders[4];
    } cases[] = {
        {1, {"Sound/0/", "Sound/1/", "Sound/2/", "Sound/3/"}},
        {0, {"Sound/2/", "Sound/1/", "Sound/0/", "Sound/3/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.morf);
        open(7, [&](Allgamedatanodestory& d) { d.morf = c.morf; });
        for (int r = 0; r < 4; ++r) {
            // Clip numbers run one ahead of the index, so index 0 ends in 1 and index 46 in 47.
            EXPECT_EQ(table->ui.soundall4[r][0], std::string(c.folders[r]) + "1");
            EXPECT_EQ(table->ui.soundall4[r][46], std::string(c.folders[r]) + "47");
        }
    }
}

TEST_F(TableScene, BeforeTheFirstHandOnlyTheStartButtonAsks) {
    open();
    EXPECT_TRUE(shown("Canvas/Start"));
    for (const char* path : {"Canvas/Owner",
                             "Canvas/Ownerthrow",
                             "Canvas/Steel",
                             "Canvas/ASteel",
                             "Canvas/Collide",
                             "Canvas/UP1",
                             "Canvas/UP2",
                             "Canvas/UP3",
                             "Canvas/Eat",
                             "Canvas/Listen",
                             "Canvas/Pass",
                             "Canvas/DSteel1",
                             "Canvas/DSteel2",
                             "Canvas/DSteel3",
                             "Canvas/Winpan",
                             "Canvas/Pannofood",
                             "Canvas/Pan1/Usetool",
                             "Canvas/Pan1/Pass",
                             "Canvas/Pan1/Contin",
                             "Canvas/Pan1/Toolpanel",
                             "Canvas/Pan1/Selectcard",
                             "Canvas/Pan1/Mglasspan",
                             "Canvas/Pan1/Bhandpan"}) {
        EXPECT_FALSE(shown(path)) << path;
    }
    EXPECT_EQ(table->turn.wind, 1);
    // Seats count from 1, so 0 means that no dealer is chosen yet.
    EXPECT_EQ(table->turn.boss, 0);
    EXPECT_EQ(table->turn.gamestate, TablePhase::idle);
    EXPECT_EQ(table->ui.pantooltext.size(), 19u);

    // One enlarged flower decorates the table.
    int decorations = 0;
    for (int tile = 0; tile < 144; ++tile) {
        // The scale is what tells the decoration from the other pieces.
        if (piece(tile).scale() != Vec3{20, 30, 2}) continue;
        ++decorations;
        // Flowers are tiles 136 to 143. Only the range is checked, so the choice of flower stays
        // free.
        EXPECT_GE(tile, 136);
        EXPECT_EQ(piece(tile).position(), (Vec3{-50, 3, 20}));
    }
    EXPECT_EQ(decorations, 1);
}

}  // namespace
}  // namespace hk
