// Speech bubbles and the spinning marker, in a scene of their own.

#include <gtest/gtest.h>

#include "platform/runtime.hpp"
#include "table/register.hpp"
#include "table/talk_script.hpp"
#include "table/trace_script.hpp"

namespace hk {
namespace {

// Loads a two-object scene from text and checks how the bubble and the marker move as time passes.
// Behaviours are registered before the scene is loaded, because its text names them. One test
// moves the clock by seconds around the bubble's hiding time; the other runs single scheduler
// frames to count the marker's steps.
struct Marks {
    static Runtime::Options options() {
        Runtime::Options o;
        o.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
        return o;
    }
    Marks() : runtime(options()) {
        registerTableBehaviours(runtime.registry());
        runtime.scenes().loadFromText("marks", R"({"name": "marks", "objects": [
            {"name": "Bubble", "position": [7, -10, 3], "behaviours": ["TalkScript"]},
            {"name": "Marker", "rotation": [90, 0, 0], "behaviours": ["TraceScript"]}]})");
    }
    SceneObject& bubble() { return *runtime.scene().find("Bubble"); }
    Runtime runtime;
};

TEST(Bubble, ShowsInFrontOfItsSeatForOneAndAHalfSeconds) {
    const struct {
        int positioni;
        Vec3 shown, after;
    } cases[] = {
        {1, {0, 10, 20}, {0, -10, 20}},   {2, {-42, 10, 0}, {-42, -10, 0}},
        {3, {0, 10, -20}, {0, -10, -20}}, {4, {42, 10, 0}, {42, -10, 0}},
        {0, {7, 10, 3}, {7, -10, 3}},     {10, {7, 10, 3}, {7, 10, 3}},
    };
    // Each case gets a fresh scene, since 0 and 10 leave x and z alone and expect the starting 7
    // and 3. Seats 1 to 4 move the bubble; 10 raises it and never hides it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positioni);
        Marks marks;
        marks.bubble().get<TalkScript>()->showup(c.positioni);
        EXPECT_EQ(marks.bubble().position(), c.shown);
        marks.runtime.advance(1.4);
        EXPECT_EQ(marks.bubble().position(), c.shown);
        // 1.4 + 0.2 = 1.6 seconds, just past the hiding time.
        marks.runtime.advance(0.2);
        EXPECT_EQ(marks.bubble().position(), c.after);
    }
}

TEST(Marker, TurnsThreeDegreesAFrameAboutItsOwnZAxis) {
    Marks marks;
    SceneObject& marker = *marks.runtime.scene().find("Marker");
    for (int frame = 0; frame < 20; ++frame) marks.runtime.scheduler().runFrame();
    EXPECT_EQ(marker.rotation().x, 90);
    EXPECT_EQ(marker.rotation().y, 0);
    EXPECT_FLOAT_EQ(marker.rotation().z, 60);
    // 358 + 3 = 361, which must read as 1.
    marker.setRotation({90, 0, 358});
    marks.runtime.scheduler().runFrame();
    EXPECT_FLOAT_EQ(marker.rotation().z, 1) << "kept within one turn";
}

}  // namespace
}  // namespace hk
