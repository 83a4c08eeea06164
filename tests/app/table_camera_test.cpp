#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/math3d.hpp"
#include "camera/camera_ratio.hpp"
#include "table/rules/player.hpp"
#include "test_runtime.hpp"

namespace hk::app {
namespace {

// The table scene's own camera, as shipped, alone in a scene with the table's mark.
std::string shippedTableCamera() {
    std::ifstream in(std::string(HKMJ_ASSET_DIR) + "/scenes/1.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& entry : scene["objects"])
        if (entry["name"] == "Main Camera")
            return nlohmann::json{{"name", "camera"}, {"objects", {entry, {{"name", "AllCard"}}}}}
                .dump();
    return "";
}

class TableCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string scene = shippedTableCamera();
        ASSERT_NE(scene, "") << "scene 1 has no Main Camera";
        rt.registry().add<CameraRatio>();
        rt.scenes().loadFromText("camera", scene);
        cam = rt.scene().find("Main Camera");
        fit = cam->get<CameraRatio>();
        ASSERT_NE(fit, nullptr) << "the table camera does not fit itself to the window";
    }
    Runtime rt{testRuntimeOptions()};
    SceneObject* cam = nullptr;
    CameraRatio* fit = nullptr;
};

// Every place a tile can lie at the table: hands, flowers, melds and discards (also rows past
// the laid-out ones), for all four seats.
std::vector<Vec3> everyTileSlot() {
    std::vector<Vec3> slots;
    for (int seat = 1; seat <= 4; ++seat) {
        player p{Seat(seat)};
        for (const auto* list : {&p.handlistp, &p.flowerlistp, &p.openlistp})
            slots.insert(slots.end(), list->begin(), list->end());
        for (size_t k = 0; k < 32; ++k) slots.push_back(p.throwSlot(k));
    }
    return slots;
}

TEST_F(TableCamera, ShowsTheWholeTableInTheCanvasAreaAtEveryWindowShape) {
    const std::vector<Vec3> slots = everyTileSlot();
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        rt.screen() = {w, h};
        fit->fitViewport();
        // The 3D picture and the on-screen layer share one 16:9 area.
        PixelRect vp = viewportPixels(cam->camera->viewport, w, h);
        PixelRect canvas = letterbox(w, h);
        EXPECT_NEAR(vp.x, canvas.x, 1);
        EXPECT_NEAR(vp.y, canvas.y, 1);
        EXPECT_NEAR(vp.w, canvas.w, 1);
        EXPECT_NEAR(vp.h, canvas.h, 1);

        CameraView view = cameraView(*cam, vp.w / vp.h);
        int outside = 0;
        std::string first;
        for (const Vec3& slot : slots)
            // A box round the slot as large as a standing tile.
            for (int corner = 0; corner < 8; ++corner) {
                Vec3 p = slot + Vec3{corner & 1 ? 2.5f : -2.5f, corner & 2 ? 3.5f : -1.0f,
                                     corner & 4 ? 2.5f : -2.5f};
                auto px = projectToPixel(view, vp, p);
                if (px && vp.contains((*px)[0], (*px)[1])) continue;
                if (outside++ == 0)
                    first = std::to_string(slot.x) + "," + std::to_string(slot.y) + "," +
                            std::to_string(slot.z);
            }
        EXPECT_EQ(outside, 0) << "out of view, first the tile at " << first;
    }
}

TEST_F(TableCamera, StartsOnTheArcSoThatTheArrowKeysSwingItSmoothly) {
    const Vec3 start = cam->position();
    rt.input().setKey("Down", true);
    rt.scheduler().runFrame();
    rt.input().setKey("Down", false);
    // One degree along a circle of radius 72.1 is about 1.26 units.
    const Vec3 d = cam->position() - start;
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.5f)
        << "the first swing step jumped from " << start.y << "," << start.z;
    EXPECT_NEAR(cam->rotation().x, 89, 1e-3);
}

}  // namespace
}  // namespace hk::app
