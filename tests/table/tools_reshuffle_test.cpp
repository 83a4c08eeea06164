// The exhausted wall: a drawn hand, or item 6 shuffling the discards into a new wall from which
// the interrupted draw is made.

#include "tools_scene.hpp"

namespace hk {
namespace {

constexpr int kRedDragon = tileOf(32, 1);
constexpr int kGreenDragon = tileOf(34, 0);
constexpr int kGreenDragon2 = tileOf(34, 1);
constexpr int kLastFlower = 143;

TEST_F(ToolsTable, AnExhaustedWallWithoutTheReshuffleEndsAsADrawnHand) {
    const struct {
        const char* name;
        int carried;  // item 6
    } cases[] = {{"no item 6", 0}, {"item 6 declined", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        humanDealsQuietHand({0, 0, 0, 0, 0, c.carried});
        cutWallTo({kGreenDragon, kGreenDragon2});
        playOn();
        if (c.carried > 0) {
            ASSERT_EQ(table->turn.gamestate, TablePhase::itemsAtWallOut);
            EXPECT_FALSE(shown("Canvas/Winpan"));
            ASSERT_TRUE(press(kToolPanel + "Go"));
        }
        EXPECT_TRUE(shown("Canvas/Winpan"));
        EXPECT_EQ(text("Canvas/Winpan/NocardT"), "流局");
        EXPECT_EQ(table->turn.activeplayer, 0);
        EXPECT_FALSE(shown("Canvas/Pan1/Toolpanel"));
        EXPECT_EQ(progress->alltools[5][2], c.carried);
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

TEST_F(ToolsTable, TheReshuffleRebuildsTheWallFromTheDiscardsAndMakesTheInterruptedDraw) {
    const struct {
        const char* name;
        std::vector<int> wall;  // what is left of the wall at the human's first discard
        int interrupted;        // the seat whose draw found the wall empty
        int reshuffind;
    } cases[] = {
        {"a front draw", {kGreenDragon, kGreenDragon2}, 4, 1},
        {"the replacement of the last tile, a flower", {kGreenDragon, kLastFlower}, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        humanDealsQuietHand({0, 0, 0, 0, 0, 2});
        cutWallTo(c.wall);
        // A discard that seat 3 took is marked in seat 2's row and on the table.
        seat(2).throwlist.push_back(-1);
        table->ui.eatencards.push_back(
            runtime->scene().instantiate(*table->ui.eatencardtemplate, nullptr, "claimed"));
        playOn();

        ASSERT_EQ(table->turn.gamestate, TablePhase::itemsAtWallOut);
        EXPECT_EQ(table->turn.activeplayer, c.interrupted);
        EXPECT_EQ(table->wall.reshuffind, c.reshuffind);
        EXPECT_EQ(text(kToolPanel + "Notice"), "流局，要用發寶嗎?");
        for (int b = 1; b <= 6; ++b)
            EXPECT_EQ(shown(kToolPanel + "Btn" + std::to_string(b)), b == 6) << b;
        const std::vector<int> discards = discardsInRows();

        ASSERT_TRUE(press(kToolPanel + "Btn6"));
        EXPECT_EQ(progress->alltools[5][2], 1) << "spent at the pick";
        EXPECT_EQ(text(kToolPanel + "Used6"), "1");
        EXPECT_EQ(text(kToolPanel + "Carried6"), "1");
        EXPECT_FALSE(shown("Canvas/Pan1/Toolpanel"));
        EXPECT_TRUE(shown("Canvas/Pan1/Contin"));
        std::vector<int> wall = table->wall.backlist;
        std::sort(wall.begin(), wall.end());
        EXPECT_EQ(wall, discards);
        EXPECT_TRUE(discardsInRows().empty());
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(seat(p).throwlist.empty()) << p;
        EXPECT_TRUE(table->ui.eatencards.empty());
        EXPECT_EQ(runtime->scene().find("claimed"), nullptr);
        EXPECT_EQ(tilesAccountedFor(), 144);

        const size_t size = table->wall.backlist.size();
        const int expected = c.reshuffind == 1
                                 ? table->wall.backlist.front()
                                 : table->wall.backlist[size - table->wall.drawfrombackup];
        const size_t handBefore = seat(c.interrupted).handlist.size();
        ASSERT_TRUE(press("Canvas/Pan1/Contin"));
        EXPECT_FALSE(shown("Canvas/Pan1/Contin"));
        EXPECT_EQ(table->turn.gamestate, TablePhase::playing);
        EXPECT_EQ(table->turn.activeplayer, c.interrupted);
        ASSERT_EQ(seat(c.interrupted).handlist.size(), handBefore + 1);
        EXPECT_EQ(seat(c.interrupted).handlist.back(), expected);
        EXPECT_EQ(table->wall.backlist.size(), size - 1);
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

// Pieces of the rebuilt wall, by wall index: stacks of two from the first side on, the third and
// fourth sides turned round; an odd last tile lies low.
TEST_F(ToolsTable, TheRebuiltWallIsLaidFromTheFirstSideOn) {
    const struct {
        int discards;                                       // tiles 0.. dealt round the four rows
        std::vector<std::tuple<int, Vec3, Vec3>> expected;  // index, position, rotation
    } cases[] = {
        {144,
         {{0, {-41, 4.6f, 21}, {90, 0, 0}},
          {1, {-41, 1.8f, 21}, {90, 0, 0}},
          {41, {39, 1.8f, 21}, {90, 0, 0}},
          {42, {47, 4.6f, 22}, {90, 90, 0}},
          {71, {47, 1.8f, 22 - 3.9f * 14}, {90, 90, 0}},
          {72, {41, 4.6f, -21}, {90, 180, 0}},
          {113, {-39, 1.8f, -21}, {90, 180, 0}},
          {114, {-47, 4.6f, -33}, {90, -90, 0}},
          {143, {-47, 1.8f, 3.9f * 14 - 33}, {90, -90, 0}}}},
        {3, {{0, {-41, 4.6f, 21}, {90, 0, 0}}, {2, {-37, 1.7f, 21}, {90, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discards);
        open();
        for (int tile = 0; tile < c.discards; ++tile) seat(tile % 4 + 1).throwlist.push_back(tile);
        // A claimed discard leaves -1 in the row and is not part of the new wall.
        seat(4).throwlist.insert(seat(4).throwlist.begin(), -1);
        table->reshuffle();
        ASSERT_EQ(table->wall.backlist.size(), static_cast<size_t>(c.discards));
        for (const auto& [i, position, rotation] : c.expected) {
            SCOPED_TRACE(i);
            const SceneObject& p = piece(table->wall.backlist[i]);
            EXPECT_NEAR(p.position().x, position.x, 1e-4);
            EXPECT_NEAR(p.position().y, position.y, 1e-4);
            EXPECT_NEAR(p.position().z, position.z, 1e-4);
            EXPECT_EQ(p.rotation(), rotation);
        }
    }
}

// Once the discards are back in the wall, empty discard rows no longer mean a first draw: a
// hand completed by the draw after the reshuffle is not a hand of the first draw.
TEST_F(ToolsTable, TheDrawAfterTheReshuffleIsNoFirstDraw) {
    humanDealsQuietHand({0, 0, 0, 0, 0, 1});
    cutWallTo({kGreenDragon, kGreenDragon2, kRedDragon});
    playOn();
    ASSERT_EQ(table->turn.gamestate, TablePhase::itemsAtWallOut);
    ASSERT_EQ(table->turn.activeplayer, 1);
    ASSERT_TRUE(human().flowerlist.empty() && human().openlist.empty());
    ASSERT_TRUE(press(kToolPanel + "Btn6"));

    // The second middle dragon comes first out of the new wall and completes the human's hand.
    const int completing = tileOf(33, 1);
    auto& wall = table->wall.backlist;
    const auto at = std::find(wall.begin(), wall.end(), completing);
    ASSERT_NE(at, wall.end());
    SceneObject& a = piece(completing);
    SceneObject& b = piece(wall.front());
    const Vec3 pos = a.position(), rot = a.rotation();
    a.setPosition(b.position());
    a.setRotation(b.rotation());
    b.setPosition(pos);
    b.setRotation(rot);
    std::iter_swap(at, wall.begin());

    ASSERT_TRUE(press("Canvas/Pan1/Contin"));
    settle();
    ASSERT_EQ(human().handlist.back(), completing);
    EXPECT_EQ(table->listen(human().handlist).size(), 14u) << "a complete hand";
    EXPECT_NE(table->turn.laststep, 30);
}

}  // namespace
}  // namespace hk
