// The scene loader on any text, with every behaviour of the game known by name: a built scene
// or an error naming the file, never a crash, a hang or a runaway allocation.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/scene.hpp"
#include "platform/scene_definition.hpp"
#include "progress/register.hpp"
#include "table/register.hpp"
#include "town/register.hpp"
#include "venues/register.hpp"

namespace {

const hk::BehaviourRegistry& registry() {
    static const hk::BehaviourRegistry r = [] {
        hk::BehaviourRegistry made;
        hk::registerProgressBehaviours(made);
        hk::registerTableBehaviours(made);
        hk::registerTownBehaviours(made);
        hk::registerVenueBehaviours(made, hk::VenueSettings{});
        return made;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)hk::buildScene("<fuzz>", text, registry(), {"AllGameData"});
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find("<fuzz>") == std::string::npos) __builtin_trap();
    }
    return 0;
}
