#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/data_dir.hpp"
#include "platform/platform.hpp"

namespace hk {

// Owns one game's platform services and scene manager, and dispatches events the same way
// in the window and headless: after every tap, contact and routine a pending scene load runs.
class Runtime {
  public:
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    struct Options {
        uint64_t seed = 1;
#ifdef HKMJ_ASSET_DIR
        // Targets that link the core know where the game's scenes are: installed with the
        // program, else in the source tree.
        std::string sceneDir = gameDataDir() + "/scenes";
#else
        std::string sceneDir;  // required: the folder of the scene definitions
#endif
        std::unique_ptr<KeyValueStore> store;  // defaults to a MemoryStore
        std::unique_ptr<Audio> audio;          // defaults to the recording Audio
        std::unique_ptr<Device> device;        // defaults to Device(seed)
        // Each scene's definition read once in the process (SceneManager::keepDefinitions).
        bool keepSceneDefinitions = false;
    };
    explicit Runtime(Options options);
    ~Runtime();

    Platform& platform() { return *platform_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return scenes_->current(); }
    SceneManager& scenes() { return *scenes_; }
    BehaviourRegistry& registry() { return registry_; }
    Device& device() { return *device_; }
    Audio& audio() { return *audio_; }
    KeyValueStore& store() { return *store_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }

    // Load a scene now (start steps run).
    void loadScene(const std::string& name);

    // A tap as a person makes it: on-screen controls (buttons: their click action, when shown
    // and interactable) or scene objects (their behaviours' onTap). False when the object is
    // missing or hidden, so nothing happened.
    bool tap(const std::string& pathOrName);
    bool tap(SceneObject* obj);
    // Hears every tap on a shown object before it acts: the hand recorder keeps them.
    std::function<void(SceneObject&)> onTap;
    void contact(SceneObject& a, SceneObject& b);

    // Headless clock: run routines until none is left or `maxSeconds` of game time have passed.
    // Returns false when it stopped on the time limit.
    bool runUntilIdle(double maxSeconds = 1e9);
    // Run routines until `pred()` holds (checked after each routine) or time runs out.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds = 1e9);
    // Advance the clock by `seconds`, running what falls due and one frame callback pass per
    // `frameStep` seconds (0: no frames).
    void advance(double seconds, double frameStep = 0);

    // After every dispatched event: apply a pending scene load. A scene's start steps may ask
    // for yet another scene.
    void afterEvent() {
        audio_->clock = scheduler_.now();
        while (scenes_->hasPending()) scenes_->applyPending();
    }

  private:
    Scheduler scheduler_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Device> device_;
    Input input_;
    Screen screen_;
    BehaviourRegistry registry_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace hk
