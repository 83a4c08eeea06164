#pragma once

#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/input.hpp"
#include "platform/scene.hpp"
#include "platform/scheduler.hpp"
#include "platform/settings.hpp"
#include "platform/store.hpp"

namespace hk {

// Screen size in pixels (the window's drawable size; headless: the reference 1280 x 720).
struct Screen {
    int width = 1280;
    int height = 720;
};

// Everything a behaviour reaches the outside world through. One per running game.
struct Platform {
    Scheduler& scheduler;
    Audio& audio;
    KeyValueStore& store;
    Device& device;
    Input& input;
    Screen& screen;
    SceneManager* scenes = nullptr;  // set once the scene manager is made

    Scene& scene() { return scenes->current(); }
    // Resource-path existence check (the window's asset pack; headless: always true).
    std::function<bool(const std::string&)> hasResource = [](const std::string&) { return true; };
    // The player's preferences (the window's settings file; headless: the defaults).
    PlayerSettings settings{};
    // Told after the game changed `settings`: the window applies and saves them.
    std::function<void()> settingsChanged = [] {};
};

}  // namespace hk
