#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "town/move_script.hpp"
#include "venue_game.hpp"
#include "venues/gameroommove.hpp"
#include "venues/intro.hpp"
#include "venues/nicefooddoor.hpp"

namespace hk {
namespace {

constexpr double kFrame = 1.0 / 30;

// A key held for `seconds` of frames, then let go.
void hold(VenueGame& game, const std::string& key, double seconds = kFrame) {
    game.rt.input().setKey(key, true);
    game.rt.advance(seconds, kFrame);
    game.rt.input().setKey(key, false);
    game.rt.advance(0.1, kFrame);
}

// Inside the room: over its floor and under its ceiling.
void expectinside(VenueGame& game, const Vec3& p) {
    const SceneObject& floor = game.find("Floor");
    const SceneObject& ceiling = game.find("Ceiling");
    Vec3 f = floor.position(), half = floor.size * 0.5f;
    EXPECT_GT(p.x, f.x - half.x);
    EXPECT_LT(p.x, f.x + half.x);
    EXPECT_GT(p.z, f.z - half.z);
    EXPECT_LT(p.z, f.z + half.z);
    EXPECT_GT(p.y, f.y);
    EXPECT_LT(p.y, ceiling.position().y);
}

TEST(ArrowKeysTest, UpStepsAndLooksInsideTheFirstPersonVenues) {
    struct Case {
        std::string scene;
        int deepest;  // the view buttons' limit that Up reaches
    } cases[] = {{"GoodFood", 9}, {"Gov", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        VenueGame game;
        game.enter(c.scene);
        SceneObject& cam = game.find("Main Camera");
        const float eyeHeight = cam.position().y;
        // Held down, the key presses at once, then again after 0.4 s and every 0.2 s.
        hold(game, "Up", 0.95);
        int steps = c.scene == "Gov" ? game.behaviour<Intro>("Door").upclicki
                                     : game.behaviour<Nicefooddoor>("Door").upclicki;
        EXPECT_EQ(steps, 4);
        for (int k = 0; k < 12; ++k) {
            hold(game, "Up");
            expectinside(game, cam.position());
            EXPECT_FLOAT_EQ(cam.position().y, eyeHeight);
        }
        hold(game, "Up", 3);
        expectinside(game, cam.position());
        EXPECT_EQ(game.scene(), c.scene);
        steps = c.scene == "Gov" ? game.behaviour<Intro>("Door").upclicki
                                 : game.behaviour<Nicefooddoor>("Door").upclicki;
        EXPECT_EQ(steps, c.deepest);
    }
}

TEST(ArrowKeysTest, TheKeysDoWhatTheViewButtonsDo) {
    VenueGame game;
    game.enter("GoodFood");
    SceneObject& cam = game.find("Main Camera");
    hold(game, "Left");
    EXPECT_FLOAT_EQ(cam.rotation().y, 350);  // the yaw stays in 0..360
    hold(game, "Right");
    hold(game, "Right");
    EXPECT_FLOAT_EQ(cam.rotation().y, 10);
    // With the menu open the view buttons are gone, and so are the keys.
    game.tap("Menu");
    hold(game, "Down");
    EXPECT_EQ(game.scene(), "GoodFood");
    game.tap("Canvas/P2/Leave");
    hold(game, "Down", 1);  // a step back out of the entrance
    EXPECT_EQ(game.scene(), "Walking");
    // The key still held as the town started does not turn the walker there.
    EXPECT_EQ(game.behaviour<MoveScript>("Cube").facing, 1);
    EXPECT_EQ(game.behaviour<MoveScript>("Cube").btnclicked, 0);

    // The introduction building turns without limit, its yaw kept in 0..360 as well.
    game.enter("Gov");
    SceneObject& govcam = game.find("Main Camera");
    for (int k = 0; k < 40; ++k) hold(game, "Left");
    EXPECT_FLOAT_EQ(govcam.rotation().y, 320);
}

TEST(ArrowKeysTest, TheArrowsWalkInTownAndInTheGameRoom) {
    VenueGame game;
    game.enter("Walking");
    auto& walker = game.behaviour<MoveScript>("Cube");
    SceneObject& cam = game.find("Main Camera");
    const Vec3 townView = cam.position();
    hold(game, "Right");  // turn right, then on to stopping point 2
    game.rt.advance(4, kFrame);
    EXPECT_EQ(walker.facing, 2);
    EXPECT_EQ(walker.indexarray[walker.rowindex][walker.columnindex], 2);
    EXPECT_EQ(cam.position(), townView);

    game.enter("GameRoom");
    SceneObject& man = game.find("Cube");
    SceneObject& roomcam = game.find("Main Camera");
    const Vec3 roomView = roomcam.position();
    const Vec3 start = man.position();
    Vec3 screenStart = worldToScreen(roomcam, game.rt.screen(), start);
    hold(game, "Up", 1);
    game.rt.advance(3, kFrame);
    Vec3 screenNow = worldToScreen(roomcam, game.rt.screen(), man.position());
    EXPECT_GT(screenNow.y - screenStart.y, 20);  // up the screen
    EXPECT_NEAR(screenNow.x, screenStart.x, 2);
    EXPECT_EQ(roomcam.position(), roomView);
    // A panel holds the walker against the keys too.
    game.behaviour<Gameroommove>("Ground").toolpanclick();
    const Vec3 held = man.position();
    hold(game, "Down", 1);
    EXPECT_EQ(man.position(), held);
}

}  // namespace
}  // namespace hk
