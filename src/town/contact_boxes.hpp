#pragma once

#include <vector>

namespace hk {

class Scene;
class SceneObject;

// Shown objects whose contact boxes overlap the mover's, in scene order; the mover's own parts
// are skipped. Boxes stand square to the world axes and grow with the objects' own scales.
std::vector<SceneObject*> overlapping(Scene& scene, const SceneObject& mover);

}  // namespace hk
