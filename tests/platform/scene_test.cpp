/*
 * Checks how scene definitions become objects, and how those objects are copied, changed, kept,
 * destroyed and placed in the world. Most tests load JSON from a string into the fixture's
 * Runtime, look objects up by name or path, and read counters on a Probe behaviour to see which
 * steps the platform ran. Helpers compare whole objects field by field, so a copy or a second load
 * can be held against a known good one. Several tests build on earlier steps in the same scene, so
 * the order of statements inside them matters.
 */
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
    // Returning false tells the caller that the method is unknown. This check and handlesCall must
    // accept the same names, because loading a button relies on handlesCall while a tap ends up
    // here.
    bool call(std::string_view method, int arg) override {
        if (method != "Press") return false;
        pressed += arg;
        return true;
    }
    bool handlesCall(std::string_view method) const override { return method == "Press"; }
    int starts = 0, taps = 0, pressed = 0;
};

// A Runtime needs a scene folder to be constructed, but these tests load from text, so the folder
// need not exist. The one load by file name here is expected to fail.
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

// In a counted entry {i} runs from 0 to count - 1, and the sum in the sprite name uses
// whole-number division: Card3 gets 3/4+1 = 1 and Card7 gets 7/4+1 = 2. The objects without a
// behaviour or button matter too, since Pan1 is hidden and copied by the tests and Template starts
// inactive.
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
    // A child's rect is an offset from its parent's corner, so the button lies at 0 + 100 + 10 =
    // 110 across and 0 + 50 + 20 = 70 down.
    Rect r = use->screenRect();
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.y, 70);

    auto* table = s.find("Table")->get<Probe>();
    EXPECT_EQ(table->starts, 1);
    EXPECT_TRUE(rt.tap("Canvas/Pan1/Usetool"));
    EXPECT_EQ(table->pressed, 3);

    // A hidden parent hides the button from taps.
    s.find("Canvas/Pan1")->setActive(false);
    // The button's own active flag is still true here; activeInHierarchy is false because a parent
    // is hidden, and tap goes by that.
    EXPECT_FALSE(use->activeInHierarchy());
    EXPECT_FALSE(rt.tap(use));
    EXPECT_EQ(table->pressed, 3);

    // Card2 has no button, so the tap goes to its behaviour's onTap instead of a bound call.
    EXPECT_TRUE(rt.tap("Card2"));
    EXPECT_EQ(s.find("Card2")->get<Probe>()->taps, 1);
}

TEST_F(SceneTest, TemplatesAreCopiedAndCopiesDestroyedWithTheirRoutines) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    SceneObject* canvas = s.find("Canvas");
    SceneObject* copy = s.instantiate(*s.find("Canvas/Template"), canvas, "Btn");
    // The template is inactive and a copy takes over that flag, so whoever copies it has to show
    // the copy.
    copy->setActive(true);
    EXPECT_EQ(s.find("Canvas/Btn"), copy);
    EXPECT_TRUE(copy->onScreen);
    EXPECT_EQ(copy->sprite(), "Pic/UI/1");

    int fired = 0;
    rt.scheduler().after(1.0, copy, [&] { ++fired; });
    // The second routine belongs to the canvas, which stays. Ending with exactly 10 shows that
    // destroying the copy ended its own routine and left the other alone; 11 would mean that both
    // ran.
    rt.scheduler().after(2.0, canvas, [&] { fired += 10; });
    s.destroy(copy);
    EXPECT_EQ(s.find("Canvas/Btn"), nullptr);
    rt.runUntilIdle();
    EXPECT_EQ(fired, 10);
}

// Everything a copy takes from its template, and what a fresh copy starts with.
void expectSameCopy(const SceneObject& got, const SceneObject& fresh) {
    SCOPED_TRACE(fresh.name());
    EXPECT_EQ(got.name(), fresh.name());
    EXPECT_EQ(got.shape, fresh.shape);
    EXPECT_EQ(got.sprite(), fresh.sprite());
    EXPECT_EQ(got.active(), fresh.active());
    EXPECT_EQ(got.rect(), fresh.rect());
    EXPECT_EQ(got.scale(), fresh.scale());
    EXPECT_EQ(got.materials(), fresh.materials());
    // The version is compared as well as the list, so a copy that holds the right materials but
    // carries a count from an earlier life still fails.
    EXPECT_EQ(got.materialsVersion(), fresh.materialsVersion());
    EXPECT_EQ(got.label().has_value(), fresh.label().has_value());
    if (got.label() && fresh.label()) {
        EXPECT_EQ(got.label()->text, fresh.label()->text);
    }
    // Two stored functions cannot be compared, so this checks just whether both or neither are
    // set.
    EXPECT_EQ(bool(got.onClick), bool(fresh.onClick));
    EXPECT_EQ(got.keepAcrossLoads, fresh.keepAcrossLoads);
    // A failed ASSERT returns from this call alone, not from the test, which is enough to keep the
    // loop below from reading past the shorter list.
    ASSERT_EQ(got.children().size(), fresh.children().size());
    for (size_t i = 0; i < got.children().size(); ++i)
        expectSameCopy(*got.children()[i], *fresh.children()[i]);
}

// Guards against state leaking from a destroyed copy into a later one, as could happen if objects
// were reused. The first copy and its child are changed in many fields, destroyed, and then two
// new copies are compared with direct clones of the same templates.
TEST_F(SceneTest, ACopyMadeAfterOthersWereDestroyedIsAFreshCopy) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    SceneObject* canvas = s.find("Canvas");
    SceneObject& pan = *s.find("Canvas/Pan1");
    SceneObject* copy = s.instantiate(pan, canvas, "Pan2");
    SceneObject* use = copy->find("Usetool");
    use->setText("x");
    use->setRect({1, 2, 3, 4});
    use->setMaterial(5, "Pic/Materials/face");
    use->onClick = [] {};
    copy->setActive(false);
    copy->setSprite("Pic/UI/9");
    copy->setScale({2, 2, 2});
    copy->keepAcrossLoads = true;
    int fired = 0;
    // The routine hangs on the child and not on the copy, so destroying the parent must end the
    // routines of everything below it.
    rt.scheduler().after(1.0, use, [&] { ++fired; });
    s.destroy(copy);

    // Another make-up of children takes nothing of the destroyed panel.
    SceneObject* picture = s.instantiate(*s.find("Canvas/Template"), canvas, "Picture");
    expectSameCopy(*picture, *s.find("Canvas/Template")->clone("Picture"));
    SceneObject* again = s.instantiate(pan, canvas, "Pan3");
    expectSameCopy(*again, *pan.clone("Pan3"));
    EXPECT_EQ(s.find("Canvas/Pan3/Usetool")->label()->text, "用");
    // The destroyed panel's routines ended with it, whatever stands in its place now.
    rt.runUntilIdle();
    EXPECT_EQ(fired, 0);
}

// Every field a definition sets, as the objects built from it carry them.
const char* kEveryField = R"({"objects": [
    {"name": "Data", "keepAcrossLoads": true, "behaviours": ["Probe"]},
    {"name": "Eye", "position": [1, 2, 3], "rotation": [4, 5, 6], "scale": [7, 8, 9],
     "camera": {"fov": 50, "near": 0.5, "far": 90, "background": [0.1, 0.2, 0.3]}},
    {"name": "Box{i}", "count": 2, "shape": "box", "size": [2, 3, 4], "color": [0.5, 0.6, 0.7],
     "alpha": 0.25, "materials": ["", "Pic/M/{i}"], "sprite": "Pic/S/{i}", "mirrored": true,
     "collider": [1, 1, 2], "active": false, "behaviours": ["Probe", "Probe"]},
    {"name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
      {"name": "Go", "rect": [1, 2, 3, 4], "interactable": false,
       "label": {"text": "走", "fontSize": 30, "color": [1, 0, 0], "align": "left"},
       "button": {"target": "Data", "call": "Press", "arg": 2}}]}]})";

// Runs after the first load and again after the second, so it may rely on nothing but the
// definition. It reads Box1 and not Box0 because an index of 1 shows that {i} was filled in, both
// in the sprite and in the material names.
void expectEveryField(Scene& s) {
    EXPECT_TRUE(s.find("Data")->keepAcrossLoads);
    const SceneObject& eye = *s.find("Eye");
    EXPECT_EQ(eye.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(eye.rotation(), (Vec3{4, 5, 6}));
    EXPECT_EQ(eye.scale(), (Vec3{7, 8, 9}));
    ASSERT_TRUE(eye.camera.has_value());
    EXPECT_FLOAT_EQ(eye.camera->fieldOfView, 50);
    EXPECT_FLOAT_EQ(eye.camera->farPlane, 90);
    EXPECT_EQ(eye.camera->background, (Vec3{0.1f, 0.2f, 0.3f}));
    const SceneObject& box = *s.find("Box1");
    EXPECT_EQ(box.shape, "box");
    EXPECT_EQ(box.size, (Vec3{2, 3, 4}));
    EXPECT_EQ(box.color, (Vec3{0.5f, 0.6f, 0.7f}));
    EXPECT_FLOAT_EQ(box.alpha, 0.25f);
    EXPECT_EQ(box.materials(), (std::vector<std::string>{"", "Pic/M/1"}));
    // The expected version comes from an object given the same two materials by hand. Loading must
    // therefore leave the count where one setMaterial call per entry would, the empty first entry
    // included.
    SceneObject fresh("fresh");
    fresh.setMaterial(0, "");
    fresh.setMaterial(1, "Pic/M/1");
    EXPECT_EQ(box.materialsVersion(), fresh.materialsVersion());
    EXPECT_EQ(box.sprite(), "Pic/S/1");
    EXPECT_TRUE(box.mirrored());
    EXPECT_EQ(box.collider, (Vec3{1, 1, 2}));
    EXPECT_FALSE(box.active());
    EXPECT_EQ(box.behaviours().size(), 2u);
    const SceneObject& go = *s.find("Canvas/Go");
    EXPECT_TRUE(go.onScreen);
    EXPECT_FALSE(go.interactable);
    EXPECT_EQ(go.rect(), (Rect{1, 2, 3, 4}));
    ASSERT_TRUE(go.label().has_value());
    EXPECT_EQ(go.label()->text, "走");
    EXPECT_EQ(go.label()->fontSize, 30);
    EXPECT_EQ(go.label()->color, (Vec3{1, 0, 0}));
    EXPECT_EQ(go.label()->align, "left");
    // A button entry binds onClick even on an object that is not interactable; the flag stops the
    // tap, not the binding.
    EXPECT_TRUE(go.onClick);
}

// A kept text is read once in a process; every load builds its own objects and behaviours from
// what was read, whatever the last scene built from it went through since.
TEST_F(SceneTest, ASceneLoadedAgainIsBuiltAfreshFromItsDefinition) {
    // With definitions kept, the second load below can reuse what was read from the same text. The
    // changes in between touch fields that expectEveryField or the position check reads again, so
    // an edit that reached the kept definition would show up.
    rt.scenes().keepDefinitions(true);
    rt.scenes().loadFromText("every", kEveryField);
    expectEveryField(rt.scene());
    Probe* firstBox = rt.scene().find("Box0")->get<Probe>();
    SceneObject& box = *rt.scene().find("Box1");
    box.setSprite("Pic/S/9");
    box.setMaterial(1, "Pic/M/9");
    box.setActive(true);
    box.setPosition({5, 5, 5});
    rt.scene().find("Canvas/Go")->setText("停");
    // Without this the loaded Data object would survive the next load and stand in for its entry,
    // and the test would not see it built afresh.
    rt.scene().find("Data")->keepAcrossLoads = false;

    rt.scenes().loadFromText("every", kEveryField);
    expectEveryField(rt.scene());
    // Box1 has no position in its definition, so a new one stands at the origin and not at the 5,
    // 5, 5 set above.
    EXPECT_EQ(rt.scene().find("Box1")->position(), (Vec3{}));
    Probe* box0 = rt.scene().find("Box0")->get<Probe>();
    EXPECT_NE(box0, firstBox);
    EXPECT_EQ(box0->starts, 1);
    // The new scene's button reaches the new scene's target, not the one read first.
    Probe* data = rt.scene().find("Data")->get<Probe>();
    // The definition sets interactable to false, which would refuse the tap, so it is switched on
    // before the button is tried.
    rt.scene().find("Canvas/Go")->interactable = true;
    EXPECT_TRUE(rt.tap("Canvas/Go"));
    EXPECT_EQ(data->pressed, 2);

    // A kept object stands in for its entry in a definition read before it was kept.
    rt.scenes().keepAcrossLoads(rt.scene().find("Data"));
    rt.scenes().loadFromText("every", kEveryField);
    EXPECT_EQ(rt.scene().find("Data")->get<Probe>(), data);
    // The five are Data, Eye, Box0, Box1 and Canvas; a second Data beside the kept one would make
    // six.
    EXPECT_EQ(rt.scene().root().children().size(), 5u);

    // A behaviour this game does not know is named, although another game read the text.
    Runtime::Options keeping = options();
    keeping.keepSceneDefinitions = true;
    // This Runtime never registers Probe. Building the objects has to look the behaviour up in its
    // own registry, so the load fails even if the text was already read for the first Runtime.
    Runtime other(std::move(keeping));
    EXPECT_THROW(other.scenes().loadFromText("every", kEveryField), std::runtime_error);
    // Another text under the same name is read anew.
    rt.scenes().loadFromText("every", R"({"objects": [{"name": "Only", "sprite": "Pic/S/2"}]})");
    EXPECT_EQ(rt.scene().find("Box0"), nullptr);
    EXPECT_EQ(rt.scene().find("Only")->sprite(), "Pic/S/2");
}

// Each case pairs a faulty definition with a part of the message it must give. A good scene is
// loaded first so that the end of the test can check that failures left it alone.
TEST_F(SceneTest, BadDefinitionsNameTheFileAndTheFault) {
    rt.scenes().loadFromText("good", kScene);
    std::string nested = R"({"objects": [)";
    // Opens 10000 levels and then closes them all, so the text is valid JSON and the depth limit
    // is what refuses it.
    for (int i = 0; i < 10000; ++i) nested += R"({"name": "N", "children": [)";
    for (int i = 0; i < 10000; ++i) nested += "]}";
    nested += "]}";
    const std::string longName = R"({"objects": [{"name": ")" + std::string(5000, 'n') + R"("}]})";
    // Some limits need more than one field to reach: 1000 copies with 1000 children each keep
    // within the limit for a single count, yet ask for a million objects. Likewise 1e400 already
    // fails as JSON, while 1e300 is read and then found too large for the field.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"objects": [{"name": "A", "behaviours": ["Nope"]}]})", "unknown behaviour \"Nope\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A.position: expected [x, y, z]"},
        {R"({"objects": [{"position": [1, 2, 3]}]})", "missing name"},
        {R"({"objects": [{"name": "A", "behavior": ["Probe"]}]})", "A: unknown field \"behavior\""},
        {R"({"objects": [{"name": "A", "label": {"txt": "x"}}]})", "A.label: unknown field"},
        {R"({"objects": [{"name": "A", "alpha": "half"}]})", "/A.alpha: expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "keepAcrossLoads": true}]}]})",
         "B: keepAcrossLoads is only for top-level objects"},
        {R"({"objects": [{"name": "A", "button": {"behaviour": "Probe"}}]})", "A.button"},
        // Limits far above real scenes, and numbers beyond what the fields hold.
        {nested.c_str(), "nested deeper than 32 levels"},
        {R"({"objects": [{"name": "C{i}", "count": 2147483647}]})",
         "/C{i}.count: expected a whole number from 0 to 1000"},
        {R"({"objects": [{"name": "C{i}", "count": 1000, "children": [{"name": "D", "count": 1000}]}]})",
         "more than 20000 objects"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "not valid JSON"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
         "A.position: number out of range"},
        {R"({"objects": [{"name": "A", "label": {"fontSize": 99999999999}}]})",
         "A.label.fontSize: expected a whole number from 1 to 1000"},
        {R"({"objects": [{"name": "A", "button": {"call": "Press", "arg": 1e3}}]})",
         "A.button.arg: expected a whole number"},
        {longName.c_str(), "text longer than 4096 bytes"},
        {R"({"objects": [{"name": "A", "active": 1}]})", "A.active: expected true or false"},
        // A button must name a method its target's behaviour has.
        {R"({"objects": [{"name": "T", "behaviours": ["Probe"]},
            {"name": "A", "button": {"target": "T", "behaviour": "Probe", "call": "Pres"}}]})",
         "/A.button: behaviour \"Probe\" of \"T\" has no method \"Pres\""},
        {R"({"objects": [{"name": "T", "behaviours": ["Probe"]},
            {"name": "A", "button": {"target": "T", "call": "Pull"}}]})",
         "no behaviour of \"T\" has a method \"Pull\""},
        {R"({"objects": [{"name": "A", "button": {"call": "Press"}}]})",
         "no behaviour of \"A\" has a method \"Press\""},
        {R"({"objects": [{"name": "A", "button": {"target": "Gone", "call": "Press"}}]})",
         "target \"Gone\" is not in the scene"},
    };
    for (auto& c : cases) {
        try {
            // Text loads have no file path, so messages carry the given name in angle brackets,
            // which the first check below looks for.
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
    // The routine belongs to the kept object, so unlike those of a replaced scene it must live
    // through the two loads that follow and fire exactly once.
    rt.scheduler().after(5, &data->object(), [&] { ++ticks; });
    rt.scenes().loadFromText("1", R"({"objects": [{"name": "Table"}]})");
    EXPECT_EQ(rt.scene().find("Menu"), nullptr);
    EXPECT_EQ(rt.scene().find("Data")->get<Probe>(), data);
    // Coming back to the first scene does not make a second one.
    rt.scenes().loadFromText("0", first);
    EXPECT_EQ(rt.scene().find("Data")->get<Probe>(), data);
    // Being carried over is not a new start: the count stays 1 after three loads, two of which
    // have an entry for Data.
    EXPECT_EQ(data->starts, 1);
    rt.runUntilIdle();
    EXPECT_EQ(ticks, 1);
}

// The turns are applied about z, then x, then y. For 90, 90, 90 the point +x goes to +y about z,
// to +z about x, and back to +x about y, which is the last row. Another order would give a
// different result in the rows with more than one angle.
TEST(SceneObjectTest, WorldPositionAppliesParentScaleRotationZThenXThenY) {
    struct Case {
        Vec3 rotation, local, world;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},   // about y: +x turns to -z
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // about x: +z (forward) turns down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // about z: +x turns up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z first, then x
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},  // then y
    };
    for (auto& c : cases) {
        SceneObject parent("P");
        parent.setRotation(c.rotation);
        SceneObject* child = parent.addChild(std::make_unique<SceneObject>("C"));
        child->setPosition(c.local);
        Vec3 w = child->worldPosition();
        EXPECT_NEAR(w.x, c.world.x, 1e-5)
            << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z;
        EXPECT_NEAR(w.y, c.world.y, 1e-5)
            << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z;
        EXPECT_NEAR(w.z, c.world.z, 1e-5)
            << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z;
    }

    // Two levels: the grandparent's scale and position apply to the parent's offset too.
    SceneObject top("T");
    top.setPosition({10, 0, 0});
    top.setScale({2, 2, 2});
    SceneObject* mid = top.addChild(std::make_unique<SceneObject>("M"));
    mid->setPosition({0, 1, 0});
    mid->setRotation({0, 90, 0});
    mid->setScale({3, 3, 3});
    SceneObject* leaf = mid->addChild(std::make_unique<SceneObject>("L"));
    leaf->setPosition({1, 0, 0});
    // From the inside out: the leaf's 1, 0, 0 is scaled by 3 to 3, 0, 0 and turned about y to 0,
    // 0, -3. Adding the middle object's position gives 0, 1, -3, the top scale of 2 makes it 0, 2,
    // -6, and the top position moves it to 10, 2, -6.
    Vec3 w = leaf->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, -6, 1e-4);
}

// Each change grows the version; the scene also names the object changed in its own place
// or parts, and counts a change to what there is (shown, added, removed) as a change to all.
TEST_F(SceneTest, ChangesThatShowOnScreenMarkTheSceneAndSameValuesDoNot) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    SceneObject& card = *s.find("Card1");
    SceneObject& use = *s.find("Usetool");
    // The rows run in order on the same objects and depend on it. The card stays hidden after the
    // first row, yet its later changes still count, and the transform row repeats the position and
    // rotation set before it so that the scale alone differs.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool againIsQuiet;         // the same value once more draws nothing new
        const SceneObject* names;  // nullptr: a change to all
    } changes[] = {
        {"active", [&] { card.setActive(false); }, true, nullptr},
        {"position",
         [&] {
             card.setPosition({1, 2, 3});
         },
         true, &card},
        {"rotation",
         [&] {
             card.setRotation({0, 90, 0});
         },
         true, &card},
        {"scale",
         [&] {
             card.setScale({1, 1, 1});
         },
         true, &card},
        // Any one of the three differing is a change.
        {"transform, scale only",
         [&] {
             card.setTransform({1, 2, 3}, {0, 90, 0}, {2, 2, 2});
         },
         true, &card},
        {"material", [&] { card.setMaterial(5, "Pic/Materials/back2"); }, true, &card},
        {"sprite", [&] { card.setSprite("Pic/UI/9"); }, true, &card},
        {"mirrored", [&] { card.setMirrored(true); }, true, &card},
        {"text", [&] { use.setText("不用"); }, true, &use},
        {"rect",
         [&] {
             use.setRect({0, 0, 10, 10});
         },
         true, &use},
        {"copy", [&] { s.instantiate(card, nullptr, "Copy"); }, false, nullptr},
        {"destroy", [&] { s.destroy(s.find("Copy")); }, false, nullptr},
        {"parent", [&] { card.setParent(s.find("Table")); }, true, nullptr},
    };
    // Taking the changes also clears them, so the first row starts from an empty record and not
    // from the load.
    EXPECT_TRUE(s.takeChanges().all) << "a new scene";
    for (auto& c : changes) {
        uint64_t before = s.version();
        c.apply();
        EXPECT_GT(s.version(), before) << c.what;
        SceneChanges taken = s.takeChanges();
        EXPECT_EQ(taken.all, c.names == nullptr) << c.what;
        if (c.names) {
            EXPECT_EQ(taken.count, 1u) << c.what;
            EXPECT_EQ(taken.objects[0], c.names) << c.what;
        }
        before = s.version();
        // Rows that are not quiet run twice as well: the copy row leaves two objects named Copy,
        // and the destroy row needs both, one for each run.
        c.apply();
        if (c.againIsQuiet) {
            EXPECT_EQ(s.version(), before) << c.what;
            SceneChanges again = s.takeChanges();
            EXPECT_FALSE(again.all) << c.what;
            EXPECT_EQ(again.count, 0u) << c.what;
        }
        // Clears what a second, not quiet run recorded, so that the next row sees its own change
        // alone.
        s.takeChanges();
    }

    // Each object once, however often it changes; past a few objects the change is to all.
    for (int turn = 0; turn < 3; ++turn) card.setRotation({0, 0, float(turn)});
    use.setText("用");
    SceneChanges two = s.takeChanges();
    EXPECT_FALSE(two.all);
    EXPECT_EQ(two.count, 2u);
    // Moves kKept + 1 different cards, one more than the record can name, so it has to fall back
    // to all. The scene has Card0 to Card7, so kKept must stay at 7 or below for each name to be
    // found. Card1 sits under Table by now, but a plain name is found anywhere in the scene.
    for (int i = 0; i <= int(SceneChanges::kKept); ++i)
        s.find("Card" + std::to_string(i))->setPosition({0, 0, 9});
    EXPECT_TRUE(s.takeChanges().all);
}

TEST_F(SceneTest, ClonesAreDeepButCarryNoBehaviours) {
    rt.scenes().loadFromText("t", kScene);
    Scene& s = rt.scene();
    SceneObject& pan = *s.find("Canvas/Pan1");
    SceneObject* copy = s.instantiate(pan, s.find("Canvas"), "Pan2");
    SceneObject* use = s.find("Canvas/Pan2/Usetool");
    ASSERT_NE(use, nullptr);
    EXPECT_NE(use, s.find("Canvas/Pan1/Usetool"));
    EXPECT_EQ(use->label()->text, "用");
    EXPECT_EQ(use->rect(), (Rect{10, 20, 80, 40}));
    EXPECT_FALSE(use->onClick);  // the copier binds what it needs
    // Card0 itself has a Probe, so the 0 here comes from copying and not from an empty template.
    EXPECT_EQ(s.instantiate(*s.find("Card0"), nullptr, "CardCopy")->behaviours().size(), 0u);
    // Changing the copy leaves the template alone.
    use->setText("x");
    EXPECT_EQ(s.find("Canvas/Pan1/Usetool")->label()->text, "用");
    // Putting a panel under its own descendant would close a loop in the tree, so setParent must
    // refuse it.
    EXPECT_THROW(pan.setParent(s.find("Canvas/Pan1/Usetool")), std::invalid_argument);
    // A null parent means the scene's root. The copy can then be found by its bare name as a
    // top-level object, and its parent is the root and not null.
    copy->setParent(nullptr);
    EXPECT_EQ(s.find("Pan2"), copy);
    EXPECT_EQ(copy->parent(), &s.root());
}

}  // namespace
}  // namespace hk
