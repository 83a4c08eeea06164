#include "town/register.hpp"

#include <memory>

#include "platform/scene.hpp"
#include "town/luckydrawbox.hpp"
#include "town/move_script.hpp"
#include "town/shakedraw.hpp"
#include "town/spshop.hpp"

namespace hk {

namespace {

template <class T>
void add(BehaviourRegistry& registry) {
    registry.add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
}

}  // namespace

void registerTownBehaviours(BehaviourRegistry& registry) {
    add<MoveScript>(registry);
    add<luckydrawbox>(registry);
    add<shakedraw>(registry);
    add<Spshop>(registry);
}

}  // namespace hk
