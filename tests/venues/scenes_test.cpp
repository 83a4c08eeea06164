/*
 * Checks the venues' scenes on the headless platform: that each of the four listed loads with a
 * camera and its progress object, that screen and world points convert into each other at several
 * screen sizes, and that contact boxes overlap as they should. The first tests run on the real
 * scene files through VenueGame. The contact test loads a small scene written inline instead, so
 * its result can be worked out by hand from the positions and sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_ratio.hpp"
#include "platform/space.hpp"
#include "venue_game.hpp"

namespace hk {
namespace {

void expectnear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(VenueScenesTest, EveryVenueLoadsWithAFittedCamera) {
    for (const char* name : {"0", "GameRoom", "GoodFood", "Gov"}) {
        SCOPED_TRACE(name);
        VenueGame game;
        // The VenueGame constructor has already loaded "0", so only the other venues are entered.
        if (std::string(name) != "0") game.enter(name);
        EXPECT_EQ(game.scene(), name);
        SceneObject& cam = game.find("Main Camera");
        EXPECT_TRUE(cam.camera.has_value());
        EXPECT_NE(cam.get<CameraRatio>(), nullptr);
        SceneObject& data = game.find("AllGameData");
        EXPECT_TRUE(data.keepAcrossLoads);
        EXPECT_NE(data.get<Allgamedatanodestory>(), nullptr);
    }
}

TEST(VenueScenesTest, TheStartMenuHoldsTheProgressObject) {
    VenueGame game;
    SceneObject& data = game.find("AllGameData");
    EXPECT_EQ(data.parent(), &game.rt.scene().root());
    EXPECT_EQ(game.progress().money, 10000);
}

TEST(SpaceTest, ScreenPointsAndWorldPointsMeetThroughTheViewport) {
    for (Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        VenueGame game;
        // The size is set before the room loads, so the scene starts up with the same screen that
        // the conversions below are given.
        game.rt.screen() = screen;
        game.enter("GameRoom");
        SceneObject& cam = game.find("Main Camera");
        // The camera looks straight down from 22.2: 20 in front is the walker's height.
        expectnear(
            screenToWorld(cam, screen, float(screen.width) / 2, float(screen.height) / 2, 20),
            {0, 2.2f, 0}, 1e-3f);
        // worldToScreen puts the depth in z, and passing that depth back is what makes the round
        // trip land on the same point, whatever its height.
        for (Vec3 p : {Vec3{6, 2.2f, -8}, Vec3{-12, 2.2f, 19}, Vec3{3, 0, 4}}) {
            Vec3 px = worldToScreen(cam, screen, p);
            expectnear(screenToWorld(cam, screen, px.x, px.y, px.z), p, 1e-3f);
        }
        // Up on the screen is +x in the room, right is -z.
        Vec3 up = screenToWorld(cam, screen, float(screen.width) / 2, float(screen.height), 20);
        Vec3 right = screenToWorld(cam, screen, float(screen.width), float(screen.height) / 2, 20);
        EXPECT_GT(up.x, 10);
        EXPECT_LT(right.z, -10);
    }
}

TEST(SpaceTest, ContactBoxesGrowWithScaleAndSkipHiddenAndOwnParts) {
    VenueGame game;
    game.rt.scenes().loadFromText("t", R"({"objects": [
        {"name": "Mover", "scale": [2, 2, 2], "collider": [1, 1, 1], "children": [
            {"name": "Part", "collider": [5, 5, 5]}]},
        {"name": "Apart", "position": [3, 0, 0], "collider": [0.5, 0.5, 0.5]},
        {"name": "Near", "position": [2.4, 0, 0], "collider": [0.5, 0.5, 0.5]},
        {"name": "Above", "position": [0, 2.6, 0], "collider": [0.5, 0.5, 0.5]},
        {"name": "Hidden", "active": false, "collider": [1, 1, 1]},
        {"name": "Holder", "position": [0, 0, 3.4], "scale": [1, 1, 3], "children": [
            {"name": "Grown", "collider": [0.5, 0.5, 0.5]}]},
        {"name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
            {"name": "Control", "collider": [9, 9, 9]}]}
    ]})");
    // Collider sizes act as half extents, multiplied by scale. Mover reaches 1 * 2 = 2, so a box
    // of 0.5 touches it below 2.5: Near at 2.4 does, Apart at 3 and Above at 2.6 do not. Grown
    // inherits its parent's scale and reaches 0.5 * 3 = 1.5, so 3.4 is within 3.5. Part, Hidden
    // and Control would overlap by size, but are left out.
    std::vector<std::string> names;
    for (SceneObject* o : touching(game.rt.scene(), game.find("Mover"))) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Grown"}));
}

}  // namespace
}  // namespace hk
