/*
 * Checks the camera behaviour in a small scene run without the game: how it fits a 16:9 picture
 * into other screen shapes, and how the arrow keys swing the table's camera. Tests set the screen
 * or hold a key, run single frames and compare the camera's placement.
 */
#include "camera/camera_ratio.hpp"

#include <gtest/gtest.h>

#include "test_runtime.hpp"

namespace hk {
namespace {

const char* kScene = R"({
  "name": "cam",
  "objects": [
    { "name": "Main Camera", "position": [0, 60, -2], "rotation": [90, 180, 0],
      "camera": { "fov": 45 }, "behaviours": ["CameraRatio"] },
    { "name": "AllCard" }
  ]
})";

class CameraRatioTest : public ::testing::Test {
  protected:
    // The behaviour is registered before the scene is loaded, since loading has to find it by
    // name. Both pointers are null until this has run.
    void load(int width, int height) {
        rt.registry().add<CameraRatio>();
        rt.screen() = {width, height};
        rt.scenes().loadFromText("cam", kScene);
        cam = rt.scene().find("Main Camera");
        fit = cam->get<CameraRatio>();
    }
    Runtime rt{app::testRuntimeOptions()};
    SceneObject* cam = nullptr;
    CameraRatio* fit = nullptr;
};

TEST_F(CameraRatioTest, FitsSixteenByNineWithBars) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    // Viewports are fractions of the screen. 1024x768 needs a height of 576 for 16:9, which is
    // 0.75 of 768 and leaves bars of 0.125 above and below; 1440x720 needs a width of 1280, so 80
    // pixels, or 0.0555556, stay free at either side.
    const Case cases[] = {
        {1280, 720, {0, 0, 1, 1}},
        {1024, 768, {0, 0.125f, 1, 0.75f}},
        {1440, 720, {0.0555556f, 0, 0.888889f, 1}},
    };
    load(1280, 720);
    for (const Case& c : cases) {
        rt.screen() = {c.w, c.h};
        fit->fitViewport();
        const Rect& v = cam->camera->viewport;
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(v.w, c.viewport.w, 1e-4);
        EXPECT_NEAR(v.h, c.viewport.h, 1e-4);
    }
}

TEST_F(CameraRatioTest, DownArrowSwingsDownTheArcUntilPastFiftyFive) {
    load(1280, 720);
    rt.input().setKey("Down", true);
    rt.scheduler().runFrame();
    EXPECT_FLOAT_EQ(fit->angle, 32.7f);
    EXPECT_NEAR(cam->rotation().x, 89, 1e-4);
    // The height follows the angle on a circle of radius 72.1: cos 32.7° times 72.1 is about
    // 60.67.
    EXPECT_NEAR(cam->position().y, std::cos(32.7 * 3.1416 / 180) * 72.1, 1e-3);
    int frames = 1;
    // The limit of 200 frames ends the loop even if the camera does not get past 55; the checks
    // below then fail instead of the test hanging.
    while (cam->position().z < 55 && frames < 200) {
        rt.scheduler().runFrame();
        ++frames;
    }
    float stopped = fit->angle;
    // The key is still held in this extra frame, so an unchanged angle shows that the swing has
    // ended by itself.
    rt.scheduler().runFrame();
    EXPECT_EQ(fit->angle, stopped);
    EXPECT_GE(cam->position().z, 55);
    EXPECT_LT(frames, 60);
}

// This scene has a Main Camera with the same behaviour but no AllCard object. It is loaded by hand
// because load brings in the table scene.
TEST_F(CameraRatioTest, OnlyTheTablesCameraSwings) {
    rt.registry().add<CameraRatio>();
    rt.scenes().loadFromText("room", R"({"name": "room", "objects": [
        {"name": "Main Camera", "position": [0, 4.4, -6], "camera": {"fov": 60},
         "behaviours": ["CameraRatio"]}]})");
    cam = rt.scene().find("Main Camera");
    rt.input().setKey("Up", true);
    rt.input().setKey("Down", true);
    rt.scheduler().runFrame();
    EXPECT_EQ(cam->position(), (Vec3{0, 4.4f, -6}));
    EXPECT_EQ(cam->rotation(), (Vec3{0, 0, 0}));
}

TEST_F(CameraRatioTest, UpArrowBehindTheCentreSnapsToTheTopView) {
    load(1280, 720);
    rt.input().setKey("Up", true);
    rt.scheduler().runFrame();
    // The camera starts at z -2; one frame puts it exactly over the centre instead of moving it by
    // a step.
    EXPECT_EQ(cam->position(), (Vec3{0, 60, 0}));
    EXPECT_EQ(cam->rotation(), (Vec3{90, 180, 0}));
    EXPECT_FLOAT_EQ(fit->angle, 33.7f);
    // At z exactly 0 the key does nothing.
    rt.scheduler().runFrame();
    EXPECT_EQ(cam->position(), (Vec3{0, 60, 0}));
}

}  // namespace
}  // namespace hk
