/*
 * Declares the call that enters the progress behaviours in a registry.
 */
#pragma once

#include "platform/scene.hpp"

namespace hk {

void registerProgressBehaviours(BehaviourRegistry& registry);

}  // namespace hk
