#include "progress/register.hpp"

#include "progress/allgamedatanodestory.hpp"

namespace hk {

void registerProgressBehaviours(BehaviourRegistry& registry) {
    registry.add(std::string(Allgamedatanodestory::kTypeName),
                 [] { return std::make_unique<Allgamedatanodestory>(); });
}

}  // namespace hk
