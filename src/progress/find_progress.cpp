/*
 * Looks up the progress behaviour by its type on the object named "AllGameData".
 */
#include "progress/find_progress.hpp"

#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"

namespace hk {

Allgamedatanodestory& findProgress(Scene& scene) {
    return findBehaviour<Allgamedatanodestory>(scene, "AllGameData");
}

}  // namespace hk
