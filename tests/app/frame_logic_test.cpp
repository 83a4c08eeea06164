#include <gtest/gtest.h>

#include "app/game_state.hpp"
#include "app/layer_split.hpp"
#include "test_runtime.hpp"

namespace hk::app {
namespace {

const char* kScene = R"({
  "name": "layers",
  "objects": [
    { "name": "Table", "shape": "box", "scale": [100, 1, 100] },
    { "name": "Tile", "shape": "piece", "position": [0, 3, 0] },
    { "name": "Marker", "shape": "box", "position": [5, 3, 0] }
  ]
})";

class LayerSplitTest : public ::testing::Test {
  protected:
    void SetUp() override { rt.scenes().loadFromText("layers", kScene); }
    LayerSplit::Result frame(double now) {
        items = collectWorldItems(rt.scene(), nullptr);
        return split.update(items, now);
    }
    static std::vector<std::string> names(const std::vector<const WorldItem*>& list) {
        std::vector<std::string> out;
        for (const WorldItem* i : list) out.push_back(i->object->name());
        return out;
    }
    Runtime rt{testRuntimeOptions()};
    LayerSplit split{0.3};
    std::vector<WorldItem> items;
};

TEST_F(LayerSplitTest, OnlyWhatMovesIsRedrawnEachFrame) {
    EXPECT_TRUE(frame(0).stillChanged);
    EXPECT_FALSE(frame(0.05).stillChanged);

    // A flying tile leaves the cached picture once, then moves over it.
    rt.scene().find("Tile")->setPosition({1, 5, 0});
    auto r = frame(0.10);
    EXPECT_TRUE(r.stillChanged);
    EXPECT_EQ(names(r.moving), std::vector<std::string>{"Tile"});
    rt.scene().find("Tile")->setPosition({2, 7, 0});
    r = frame(0.18);
    EXPECT_FALSE(r.stillChanged);
    EXPECT_EQ(names(r.moving), std::vector<std::string>{"Tile"});

    // Once it has rested long enough it joins the picture again.
    EXPECT_FALSE(frame(0.40).stillChanged);
    r = frame(0.50);
    EXPECT_TRUE(r.stillChanged);
    EXPECT_TRUE(r.moving.empty());
    EXPECT_EQ(r.still.size(), 3u);

    // Hiding a still object changes the picture; the keyboard highlight counts as a change.
    rt.scene().find("Marker")->setActive(false);
    EXPECT_TRUE(frame(0.6).stillChanged);
    items = collectWorldItems(rt.scene(), rt.scene().find("Tile"));
    r = split.update(items, 0.7);
    EXPECT_EQ(names(r.moving), std::vector<std::string>{"Tile"});
}

TEST(GameState, AnswersScriptConditions) {
    nlohmann::json state = {{"scene", "1"},
                            {"shown", {"Canvas/Start", "Canvas/Pass"}},
                            {"table", {{"player1turn", 1}, {"gamestate", 2}}}};
    EXPECT_TRUE(stateHolds(state, "scene", "1"));
    EXPECT_TRUE(stateHolds(state, "shown", "Canvas/Pass"));
    EXPECT_FALSE(stateHolds(state, "shown", "Canvas/Eat"));
    EXPECT_TRUE(stateHolds(state, "player1turn", "1"));
    EXPECT_TRUE(stateHolds(state, "table.gamestate", "2"));
    EXPECT_FALSE(stateHolds(state, "gamestate", "3"));
    EXPECT_FALSE(stateHolds(state, "table.missing", "0"));
}

}  // namespace
}  // namespace hk::app
