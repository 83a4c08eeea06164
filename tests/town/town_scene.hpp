#pragma once

#include <unistd.h>

// The real town scene "Walking" on the headless platform, driven through button taps and the
// virtual clock. The venues it leads to are stand-in scenes, so that a scene change shows up as
// the name of the scene loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_ratio.hpp"
#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "town/move_script.hpp"
#include "town/register.hpp"

namespace hk {

namespace fs = std::filesystem;

// An asset folder holding the town scene, the boot scene, the stick table and stand-ins for the
// venues the town leads to.
inline std::string townAssetDir() {
    static const std::string dir = [] {
        // One folder per test process: ctest runs the tests of this suite side by side.
        const fs::path root =
            fs::path(testing::TempDir()) / ("town_assets_" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "data");
        const fs::path source = HKMJ_ASSET_DIR;
        for (const char* scene : {"Walking", "boot"})
            fs::copy_file(source / "scenes" / (std::string(scene) + ".json"),
                          root / "scenes" / (std::string(scene) + ".json"),
                          fs::copy_options::overwrite_existing);
        fs::copy_file(source / "data" / "allsharp.json", root / "data" / "allsharp.json",
                      fs::copy_options::overwrite_existing);
        for (const char* venue : {"GameRoom", "GoodFood", "Gov", "0"}) {
            std::ofstream out(root / "scenes" / (std::string(venue) + ".json"));
            out << R"({"name": ")" << venue << R"(", "objects": [{"name": "Marker"}]})";
        }
        return root.string();
    }();
    return dir;
}

class TownScene : public testing::Test {
  protected:
    using Prepare = std::function<void(Allgamedatanodestory&)>;

    // Boots a fresh progress object, lets `prepare` change it, then loads the town.
    void open(const Prepare& prepare = {}, uint64_t seed = 7) {
        Runtime::Options options;
        options.seed = seed;
        options.sceneDir = townAssetDir() + "/scenes";
        runtime = std::make_unique<Runtime>(std::move(options));
        registerProgressBehaviours(runtime->registry());
        registerTownBehaviours(runtime->registry());
        runtime->registry().add<CameraRatio>();
        runtime->loadScene("boot");
        progress = runtime->scene().find("AllGameData")->get<Allgamedatanodestory>();
        if (prepare) prepare(*progress);
        runtime->loadScene("Walking");
        walker = runtime->scene().find("Cube")->get<MoveScript>();
    }

    SceneObject& find(const std::string& path) const {
        SceneObject* o = runtime->scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    std::string text(const std::string& path) const {
        const auto& label = find(path).label();
        return label ? label->text : "<no label>";
    }
    bool press(const std::string& path) { return runtime->tap(path); }
    bool forward() { return press("Canvas/movep/Up"); }
    bool right() { return press("Canvas/movep/Right"); }
    bool back() { return press("Canvas/movep/Down"); }
    bool left() { return press("Canvas/movep/Left"); }
    double now() const { return runtime->scheduler().now(); }
    std::string sceneName() const { return runtime->scene().name(); }

    // Stands the walker idle on a stopping point, facing one way.
    void standAt(int point, int facing) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 5; ++c)
                if (walker->indexarray[r][c] == point) {
                    walker->rowindex = r;
                    walker->columnindex = c;
                }
        walker->facing = facing;
        walker->theman->setPosition(walker->positionarray[point]);
    }
    int point() const { return walker->indexarray[walker->rowindex][walker->columnindex]; }
    Vec3 at() const { return walker->theman->position(); }

    bool until(const std::function<bool()>& pred, double seconds = 60) {
        return runtime->runUntil(pred, seconds);
    }
    bool idle(double seconds = 60) {
        return until([this] { return sceneName() != "Walking" || walker->btnclicked == 0; },
                     seconds);
    }

    // The objects the walker has touched, from the contact log lines from line `from` on.
    std::vector<std::string> touched(size_t from = 0) const {
        std::vector<std::string> names;
        const auto& log = runtime->device().logLines();
        for (size_t i = from; i + 1 < log.size(); ++i)
            if (log[i] == "collided") names.push_back(log[i + 1]);
        return names;
    }

    int played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : runtime->audio().played()) n += p.clip == clip;
        return n;
    }
    float lastVolume() const { return runtime->audio().played().back().volume; }

    std::unique_ptr<Runtime> runtime;
    Allgamedatanodestory* progress = nullptr;
    MoveScript* walker = nullptr;
};

}  // namespace hk
