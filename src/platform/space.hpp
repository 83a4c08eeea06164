#pragma once

#include <vector>

#include "platform/platform.hpp"
#include "platform/vec3.hpp"

namespace hk {

// The world point `depth` units in front of a camera under a screen pixel (origin bottom-left),
// through the camera's viewport: what a tap on the floor aims at.
Vec3 screenToWorld(const SceneObject& camera, const Screen& screen, float px, float py,
                   float depth);
// The screen pixel at which a world point appears, the inverse of `screenToWorld`.
Vec3 worldToScreen(const SceneObject& camera, const Screen& screen, const Vec3& point);

// Shown objects whose contact boxes overlap the mover's, in scene order; the mover's own parts
// are skipped. Contact boxes stand square to the world axes (rotations are not applied) and grow
// with the objects' scales.
std::vector<SceneObject*> touching(Scene& scene, const SceneObject& mover);

}  // namespace hk
