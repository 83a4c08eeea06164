/*
 * Adds four town behaviour types to the registry passed in; a further one needs its own line here.
 */
#include "town/register.hpp"

#include "platform/scene.hpp"
#include "town/luckydrawbox.hpp"
#include "town/move_script.hpp"
#include "town/shakedraw.hpp"
#include "town/spshop.hpp"

namespace hk {

void registerTownBehaviours(BehaviourRegistry& registry) {
    registry.add<MoveScript>();
    registry.add<luckydrawbox>();
    registry.add<shakedraw>();
    registry.add<Spshop>();
}

}  // namespace hk
