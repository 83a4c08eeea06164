/*
 * Gathers the behaviours of four modules into one registry and takes a runtime through the boot
 * scene to the first scene asked for.
 */
#include "app/boot.hpp"

#include <stdexcept>

#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/register.hpp"
#include "town/register.hpp"
#include "venues/register.hpp"

namespace hk::app {

void registerGameBehaviours(BehaviourRegistry& registry) {
    registerProgressBehaviours(registry);
    registerTableBehaviours(registry);
    registerTownBehaviours(registry);
    registerVenueBehaviours(registry);
}

void bootGame(Runtime& runtime, const std::string& firstScene, int mode) {
    runtime.loadScene("boot");
    SceneObject* data = runtime.scene().find("AllGameData");
    auto* progress = data ? data->get<Allgamedatanodestory>() : nullptr;
    if (!progress) throw std::runtime_error("the boot scene has no progress object AllGameData");
    // Set before the next load, so the mode is already stored when the first scene starts loading.
    progress->gamemodei = mode;
    if (firstScene != "boot") runtime.loadScene(firstScene);
}

}  // namespace hk::app
