#pragma once

#include <nlohmann/json.hpp>

#include "platform/runtime.hpp"

namespace hk::app {

// A picture of the game for scripted checks: the scene, the table's phase and seats, the
// progress money, which buttons are shown and where (window pixels, origin top-left), and
// where the tiles of the human's hand are drawn.
nlohmann::json gameState(Runtime& runtime, int windowWidth, int windowHeight);

// Whether the state's value at `key` ("table.gamestate", "shown", "scene"; a table field also
// by its bare name) is `value`; for a list, whether it holds `value`.
bool stateHolds(const nlohmann::json& state, const std::string& key, const std::string& value);

}  // namespace hk::app
