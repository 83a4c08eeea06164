/*
 * Checks the logic that decides what a frame has to redraw, and the conditions scripts ask about
 * the game. The first part feeds a scene's items and invented times to LayerSplit, which separates
 * resting items from moving ones. The second changes a scene step by step and compares the
 * incrementally kept items with a fresh walk. No real clock is involved, so the timings are exact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/game_state.hpp"
#include "app/layer_split.hpp"
#include "app/world_items.hpp"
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
    // The result hands out pointers to items, so the collected list is kept in the fixture, where
    // it outlives this call. The next call replaces it, and earlier results must not be read after
    // that.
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
    // The number is how long, in seconds of the times passed in, an item must rest before it
    // counts as still again.
    LayerSplit split{0.3};
    std::vector<WorldItem> items;
};

TEST_F(LayerSplitTest, OnlyWhatMovesIsRedrawnEachFrame) {
    // The first frame has no earlier picture to match, so it counts as changed; the second finds
    // nothing new.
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
    // The tile last moved at 0.18. At 0.40 it has rested 0.22, too short for the 0.3 limit; at
    // 0.50 it has rested 0.32 and rejoins.
    r = frame(0.50);
    EXPECT_TRUE(r.stillChanged);
    EXPECT_TRUE(r.moving.empty());
    // Table, Tile and Marker are all still now.
    EXPECT_EQ(r.still.size(), 3u);

    // Hiding a still object changes the picture; the keyboard highlight counts as a change.
    rt.scene().find("Marker")->setActive(false);
    EXPECT_TRUE(frame(0.6).stillChanged);
    // The tile has not moved here; being the highlighted object is enough to make its item differ
    // and count as moving.
    items = collectWorldItems(rt.scene(), rt.scene().find("Tile"));
    r = split.update(items, 0.7);
    EXPECT_EQ(names(r.moving), std::vector<std::string>{"Tile"});
}

// The scene mixes the cases the steps need: plain objects, two spinning quads, a seat whose
// children move with it, a hidden object and a text on a canvas.
const char* kTable = R"({
  "name": "table",
  "objects": [
    { "name": "Table", "shape": "box", "scale": [100, 1, 100] },
    { "name": "Trace", "shape": "quad", "position": [0, -10, 0], "rotation": [-90, 0, 0] },
    { "name": "Trace2", "shape": "quad", "position": [0, -10, 0], "rotation": [-90, 0, 0] },
    { "name": "Seat", "position": [3, 0, 1], "rotation": [0, 30, 0], "children": [
      { "name": "Tile1", "shape": "piece", "position": [1, 3, 0], "label": { "text": "一" } },
      { "name": "Tile2", "shape": "piece", "position": [2, 3, 0] } ] },
    { "name": "Hidden", "shape": "box", "active": false },
    { "name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
      { "name": "Score", "shape": "text", "rect": [0, 0, 100, 40], "label": { "text": "0" } } ] }
  ]
})";

// Frame after frame, the items kept and brought up to date from the scene's changes are the
// items of a walk of the whole scene, split alike into still and moving ones; only changes
// to a few drawn objects without children spare the walk.
TEST(WorldItemsTest, KeptItemsMatchAWalkOfTheScene) {
    Runtime rt{testRuntimeOptions()};
    rt.scenes().loadFromText("table", kTable);
    // Paths are looked up anew at each use, so no step holds on to an object that an earlier one
    // destroyed.
    auto at = [&](const char* path) { return rt.scene().find(path); };
    WorldItems kept;
    // Each split remembers its own past, so the two item lists need one apiece, fed with the same
    // times.
    LayerSplit keptSplit{0.3}, walkedSplit{0.3};
    std::vector<WorldItem> walked;
    const SceneObject* highlight = nullptr;
    double now = 0;
    auto frame = [&](const char* what, bool walks) {
        now += 0.05;
        // The changes are taken from the scene here, so a step's frame sees what has happened
        // since the frame before it.
        const WorldItems::Update& u = kept.update(rt.scene(), rt.scene().takeChanges(), highlight);
        EXPECT_EQ(u.walked, walks) << what;
        // After a walk the split gets the whole list to compare; otherwise it is also told which
        // items changed. Both ways must agree with the split of the walked list.
        LayerSplit::Result a = u.walked ? keptSplit.update(kept.items(), now)
                                        : keptSplit.update(kept.items(), u.changed, now);
        walked = collectWorldItems(rt.scene(), highlight);
        LayerSplit::Result b = walkedSplit.update(walked, now);
        // A failed ASSERT leaves this lambda, not the test, so later steps still run.
        ASSERT_EQ(kept.items(), walked) << what;
        EXPECT_EQ(a.stillChanged, b.stillChanged) << what;
        EXPECT_EQ(a.still.size(), b.still.size()) << what;
        // Equal sizes are asserted because the loop below indexes both lists.
        ASSERT_EQ(a.moving.size(), b.moving.size()) << what;
        for (size_t i = 0; i < a.moving.size(); ++i)
            EXPECT_EQ(a.moving[i]->object, b.moving[i]->object) << what;
    };
    auto spin = [&] {
        for (const char* name : {"Trace", "Trace2"}) {
            Vec3 r = at(name)->rotation();
            at(name)->setRotation({r.x, r.y, r.z + 3});
        }
    };
    // The steps run in order on one scene and build on each other: the copy must exist before it
    // can be destroyed, and the rests follow the moves.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool walks;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"nothing", [] {}, false},
        {"the marker spins", spin, false},
        {"and spins on", spin, false},
        {"a tile of a seat flies",
         [&] {
             // The tile has a parent but no children, so its own item is enough to update.
             at("Seat/Tile1")->setPosition({1, 4, 0});
         },
         false},
        {"a text on screen", [&] { at("Canvas/Score")->setText("8"); }, false},
        {"a label and a picture",
         [&] {
             at("Seat/Tile1")->setText("二");
             at("Seat/Tile2")->setSprite("Pic/Cards/2");
         },
         false},
        {"the marker rests", [] {}, false},
        {"long enough to settle", [&] { now += 0.3; }, false},
        {"a seat turns, moving its tiles",
         [&] {
             // Turning the seat changes where its children are drawn although they were not
             // touched themselves, so a walk is expected.
             at("Seat")->setRotation({0, 40, 0});
         },
         true},
        {"an object shown", [&] { at("Hidden")->setActive(true); }, true},
        {"a copy", [&] { rt.scene().instantiate(*at("Table"), at("Seat"), "Copy"); }, true},
        {"the copy gone", [&] { rt.scene().destroy(at("Seat/Copy")); }, true},
        {"a tile chosen", [&] { highlight = at("Seat/Tile2"); }, true},
        {"a tile faded out of sight",
         [&] {
             // A walk is expected here, unlike in the tile's earlier flight: at alpha 0 the tile
             // is out of sight, which concerns the list and not just one item's place.
             at("Seat/Tile2")->alpha = 0;
             at("Seat/Tile2")->setPosition({2, 5, 0});
         },
         true},
        {"many objects at once",
         [&] {
             // Five objects change in one frame, none with children. Earlier steps changed two at
             // most without a walk, so here the number alone calls for one.
             spin();
             for (const char* name : {"Table", "Hidden", "Seat/Tile1"})
                 at(name)->setScale({2, 2, 2});
         },
         true},
        {"the marker again", spin, false},
    };
    for (const Step& step : steps) {
        step.change();
        frame(step.what, step.walks);
    }
    // The same text loaded again makes new objects, so the kept items have to be rebuilt even
    // though the scene looks alike.
    rt.scenes().loadFromText("table", kTable);
    frame("a new scene", true);
}

TEST(GameState, AnswersScriptConditions) {
    // The two strings under "shown" become a JSON array, while the pairs under "table" become an
    // object, since a list turns into an object only when its elements are pairs that begin with a
    // string.
    nlohmann::json state = {{"scene", "1"},
                            {"shown", {"Canvas/Start", "Canvas/Pass"}},
                            {"table", {{"player1turn", 1}, {"gamestate", 2}}}};
    EXPECT_TRUE(stateHolds(state, "scene", "1"));
    EXPECT_TRUE(stateHolds(state, "shown", "Canvas/Pass"));
    EXPECT_FALSE(stateHolds(state, "shown", "Canvas/Eat"));
    // A table value is found by its bare name as well as by the dotted path below, and the number
    // 1 matches the text "1".
    EXPECT_TRUE(stateHolds(state, "player1turn", "1"));
    EXPECT_TRUE(stateHolds(state, "table.gamestate", "2"));
    EXPECT_FALSE(stateHolds(state, "gamestate", "3"));
    // A missing key does not count as zero: the condition simply fails.
    EXPECT_FALSE(stateHolds(state, "table.missing", "0"));
}

}  // namespace
}  // namespace hk::app
