#include <gtest/gtest.h>

#include "platform/runtime.hpp"

namespace hk {
namespace {

// Counts its steps so tests can see what the platform called.
class Probe : public Behaviour {
  public:
    std::string_view typeName() const override { return "Probe"; }
    void start() override { ++starts; }
    void onTap() override { ++taps; }
    bool call(std::string_view method, int arg) override {
        if (method != "Press") return false;
        pressed += arg;
        return true;
    }
    int starts = 0, taps = 0, pressed = 0;
};

Runtime::Options options() {
    Runtime::Options o;
    o.sceneDir = "/nonexistent";
    return o;
}

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() : rt(options()) {
        rt.registry().add("Probe", [] { return std::make_unique<Probe>(); });
    }
    Runtime rt;
};

const char* kScene = R"({
  "objects": [
    { "name": "Table", "behaviours": ["Probe"] },
    { "name": "Card{i}", "count": 8, "sprite": "Pic/UI/{i/4+1}", "scale": [3.6, 4.7, 2],
      "materials": ["", "", "", "", "", "Pic/Materials/back"], "behaviours": ["Probe"] },
    { "name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
      { "name": "Pan1", "rect": [100, 50, 400, 300], "children": [
        { "name": "Usetool", "shape": "button", "rect": [10, 20, 80, 40],
          "label": { "text": "用", "fontSize": 20 },
          "button": { "target": "Table", "behaviour": "Probe", "call": "Press", "arg": 3 } } ] },
      { "name": "Template", "active": false, "shape": "image", "sprite": "Pic/UI/1" } ] }
  ]
})";

TEST_F(SceneTest, LoadsCountedEntriesPathsAndButtons) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    ASSERT_NE(s.find("Card7"), nullptr);
    EXPECT_EQ(s.find("Card7")->sprite(), "Pic/UI/2");
    EXPECT_EQ(s.find("Card3")->sprite(), "Pic/UI/1");
    EXPECT_EQ(s.find("Card0")->materials().at(5), "Pic/Materials/back");
    EXPECT_EQ(s.find("Card9"), nullptr);

    SceneObject* use = s.find("Canvas/Pan1/Usetool");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(s.find("Usetool"), use);           // by name anywhere
    EXPECT_EQ(s.find("Pan1/Usetool"), nullptr);  // a path starts at a top-level object
    EXPECT_TRUE(use->onScreen);
    Rect r = use->screenRect();
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.y, 70);

    auto* table = s.find("Table")->get<Probe>();
    EXPECT_EQ(table->starts, 1);
    EXPECT_TRUE(rt.tap("Canvas/Pan1/Usetool"));
    EXPECT_EQ(table->pressed, 3);

    // A hidden parent hides the button from taps.
    s.find("Canvas/Pan1")->setActive(false);
    EXPECT_FALSE(use->activeInHierarchy());
    EXPECT_FALSE(rt.tap(use));
    EXPECT_EQ(table->pressed, 3);

    EXPECT_TRUE(rt.tap("Card2"));
    EXPECT_EQ(s.find("Card2")->get<Probe>()->taps, 1);
}

TEST_F(SceneTest, TemplatesAreCopiedAndCopiesDestroyedWithTheirRoutines) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    SceneObject* canvas = s.find("Canvas");
    SceneObject* copy = s.instantiate(*s.find("Canvas/Template"), canvas, "Btn");
    copy->setActive(true);
    EXPECT_EQ(s.find("Canvas/Btn"), copy);
    EXPECT_TRUE(copy->onScreen);
    EXPECT_EQ(copy->sprite(), "Pic/UI/1");

    int fired = 0;
    rt.scheduler().after(1.0, copy, [&] { ++fired; });
    rt.scheduler().after(2.0, canvas, [&] { fired += 10; });
    s.destroy(copy);
    EXPECT_EQ(s.find("Canvas/Btn"), nullptr);
    rt.runUntilIdle();
    EXPECT_EQ(fired, 10);
}

TEST_F(SceneTest, BadDefinitionsNameTheFileAndTheFault) {
    rt.scenes().loadFromText("good", kScene);
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"objects": [{"name": "A", "behaviours": ["Nope"]}]})", "unknown behaviour \"Nope\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A.position: expected [x, y, z]"},
        {R"({"objects": [{"position": [1, 2, 3]}]})", "missing name"},
    };
    for (auto& c : cases) {
        try {
            rt.scenes().loadFromText("bad", c.json);
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("<bad>"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // A failed load leaves the loaded scene in place.
    EXPECT_NE(rt.scene().find("Table"), nullptr);
    EXPECT_THROW(rt.loadScene("missing"), std::runtime_error);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndStandInForTheirEntries) {
    const char* first = R"({"objects": [
        {"name": "Data", "keepAcrossLoads": true, "behaviours": ["Probe"]},
        {"name": "Menu"}]})";
    rt.scenes().loadFromText("0", first);
    Probe* data = rt.scene().find("Data")->get<Probe>();
    int ticks = 0;
    rt.scheduler().after(5, &data->object(), [&] { ++ticks; });
    rt.scenes().loadFromText("1", R"({"objects": [{"name": "Table"}]})");
    EXPECT_EQ(rt.scene().find("Menu"), nullptr);
    EXPECT_EQ(rt.scene().find("Data")->get<Probe>(), data);
    // Coming back to the first scene does not make a second one.
    rt.scenes().loadFromText("0", first);
    EXPECT_EQ(rt.scene().find("Data")->get<Probe>(), data);
    EXPECT_EQ(data->starts, 1);
    rt.runUntilIdle();
    EXPECT_EQ(ticks, 1);
}

TEST(SceneObjectTest, WorldPositionAppliesParentScaleRotationAndPosition) {
    SceneObject parent("P");
    parent.setPosition({10, 0, 0});
    parent.setRotation({0, 90, 0});  // about y: +x turns to -z
    parent.setScale({2, 2, 2});
    SceneObject* c = parent.addChild(std::make_unique<SceneObject>("C"));
    c->setPosition({1, 0, 0});
    Vec3 w = c->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, -2, 1e-4);
}

}  // namespace
}  // namespace hk
