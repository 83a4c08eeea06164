#pragma once

namespace hk {

class BehaviourRegistry;

// Makes the town scene's behaviours known by the names its definition uses: MoveScript,
// luckydrawbox, shakedraw, Spshop.
void registerTownBehaviours(BehaviourRegistry& registry);

}  // namespace hk
