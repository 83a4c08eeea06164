#pragma once

#include "platform/scene.hpp"

namespace hk {

class Allgamedatanodestory;

// The progress object that lives across all scenes, "AllGameData"; a scene without it stops
// the load with an error naming the scene.
Allgamedatanodestory& findProgress(Scene& scene);

}  // namespace hk
