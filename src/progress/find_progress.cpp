#include "progress/find_progress.hpp"

#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"

namespace hk {

Allgamedatanodestory& findprogress(Scene& scene) {
    return findbehaviour<Allgamedatanodestory>(scene, "AllGameData");
}

}  // namespace hk
