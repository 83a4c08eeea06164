#include <gtest/gtest.h>

#include "app/canvas_layout.hpp"
#include "app/picking.hpp"
#include "app/screen_points.hpp"
#include "test_runtime.hpp"

namespace hk::app {
namespace {

// A camera straight above the table, as the table scene places it, and one piece per seat.
const char* kTable = R"({
  "name": "geometry",
  "objects": [
    { "name": "Main Camera", "position": [0, 60, 0], "rotation": [90, 180, 0],
      "camera": { "fov": 90 } },
    { "name": "Seat1", "shape": "piece", "position": [0, 4, 30], "rotation": [-90, 0, 0],
      "scale": [7.2, 9.4, 2] },
    { "name": "Seat2", "shape": "piece", "position": [-60, 3, 0], "scale": [3.6, 4.7, 2] },
    { "name": "Seat3", "shape": "piece", "position": [0, 3, -34], "scale": [3.6, 4.7, 2] },
    { "name": "Seat4", "shape": "piece", "position": [60, 3, 0], "scale": [3.6, 4.7, 2] },
    { "name": "Stacked", "shape": "box", "position": [20, 10, 0], "scale": [4, 4, 4] },
    { "name": "Under", "shape": "box", "position": [20, 3, 0], "scale": [10, 4, 10] },
    { "name": "Canvas", "onScreen": true, "rect": [0, 0, 1280, 720], "children": [
      { "name": "Pass", "shape": "button", "rect": [100, 100, 200, 80],
        "children": [ { "name": "Icon", "shape": "image", "rect": [10, 10, 40, 40] } ] },
      { "name": "Cover", "shape": "panel", "rect": [250, 100, 200, 80] },
      { "name": "Off", "shape": "button", "rect": [600, 100, 100, 80], "interactable": false },
      { "name": "Note", "shape": "text", "rect": [0, 600, 1280, 100] }
    ] }
  ]
})";

class SceneGeometry : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.scenes().loadFromText("geometry", kTable);
        for (const char* path : {"Canvas/Pass", "Canvas/Off"})
            rt.scene().find(path)->onClick = [this, path] { clicked.push_back(path); };
    }
    std::array<float, 2> pointOf(const char* path) {
        auto p = screenPointOf(rt.scene(), *rt.scene().find(path), 1280, 720);
        EXPECT_TRUE(p) << path;
        return p.value_or(std::array<float, 2>{-1, -1});
    }
    Runtime rt{testRuntimeOptions()};
    std::vector<std::string> clicked;
};

TEST_F(SceneGeometry, TopCameraShowsSeatOneBelowAndSeatTwoOnTheRight) {
    auto s1 = pointOf("Seat1"), s2 = pointOf("Seat2"), s3 = pointOf("Seat3"), s4 = pointOf("Seat4");
    // Screen points read from the top-left corner.
    EXPECT_GT(s1[1], 360);
    EXPECT_NEAR(s1[0], 640, 1);
    EXPECT_GT(s2[0], 640);
    EXPECT_NEAR(s2[1], 360, 1);
    EXPECT_LT(s3[1], 360);
    EXPECT_LT(s4[0], 640);
}

TEST_F(SceneGeometry, PointerPicksTheNearestObjectUnderIt) {
    for (const char* name : {"Seat1", "Seat2", "Seat3", "Seat4", "Stacked"}) {
        auto p = pointOf(name);
        SceneObject* hit = pickWorldObject(rt.scene(), 1280, 720, p[0], 720 - p[1]);
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->name(), name);
    }
    EXPECT_EQ(pickWorldObject(rt.scene(), 1280, 720, 5, 5), nullptr);
    // A hidden object is not hit: the one beneath it is.
    auto p = pointOf("Stacked");
    rt.scene().find("Stacked")->setActive(false);
    SceneObject* under = pickWorldObject(rt.scene(), 1280, 720, p[0], 720 - p[1]);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name(), "Under");
}

TEST_F(SceneGeometry, ControlsAreHitBeforeTheTableAndTopmostFirst) {
    CanvasTransform canvas{letterbox(1280, 720)};
    auto press = [&](float x, float y) { return pickAt(rt.scene(), canvas, 1280, 720, x, y); };
    // The picture inside the button belongs to the button.
    PickResult icon = press(130, 130);
    ASSERT_NE(icon.control, nullptr);
    EXPECT_EQ(icon.control->name(), "Pass");
    // Where the panel covers the button, the panel catches the pointer and no button is hit.
    PickResult covered = press(280, 130);
    EXPECT_EQ(covered.control, nullptr);
    EXPECT_TRUE(covered.overInterface);
    // A shown button that ignores taps is no control; plain text does not catch the pointer.
    EXPECT_EQ(press(650, 130).control, nullptr);
    EXPECT_FALSE(press(640, 650).overInterface);
    // A hidden button is not there at all: the table under it is picked.
    rt.scene().find("Canvas/Pass")->setActive(false);
    EXPECT_FALSE(press(130, 130).overInterface);
}

TEST_F(SceneGeometry, CanvasScalesIntoTheSixteenByNineArea) {
    // A 4:3 window: the canvas is 1024 x 576 with bars of 96 pixels above and below.
    CanvasTransform canvas{letterbox(1024, 768)};
    EXPECT_FLOAT_EQ(canvas.area.y, 96);
    EXPECT_FLOAT_EQ(canvas.area.w, 1024);
    PixelRect r = canvas.toPixels(rt.scene().find("Canvas/Pass")->screenRect());
    EXPECT_FLOAT_EQ(r.x, 80);
    EXPECT_FLOAT_EQ(r.y, 96 + 80);
    EXPECT_FLOAT_EQ(r.w, 160);
    auto rect = screenRectOf(*rt.scene().find("Canvas/Pass"), 1024, 768);
    EXPECT_FLOAT_EQ(rect[1], 768 - (96 + 80 + 64));
}

}  // namespace
}  // namespace hk::app
