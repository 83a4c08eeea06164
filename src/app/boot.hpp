#pragma once

#include <string>

#include "platform/runtime.hpp"

namespace hk::app {

// Makes every behaviour of the game's scenes known to the runtime.
void registerGameBehaviours(BehaviourRegistry& registry);

// Starts the game as the menus would: the boot scene creates the progress object
// ("AllGameData"), the table mode is stored in it as the game room stores a choice, then the
// first scene loads. Throws std::runtime_error when a scene cannot be loaded.
void bootGame(Runtime& runtime, const std::string& firstScene, int mode);

}  // namespace hk::app
