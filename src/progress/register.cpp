/*
 * Adds the progress behaviour to the registry the caller passes in.
 */
#include "progress/register.hpp"

#include "progress/allgamedatanodestory.hpp"

namespace hk {

void registerProgressBehaviours(BehaviourRegistry& registry) {
    registry.add<Allgamedatanodestory>();
}

}  // namespace hk
