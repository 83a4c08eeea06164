#pragma once

#include <functional>

#include "app/math3d.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// Calls `visit` for every shown object of the 3D world (on-screen objects excluded) with its
// local-to-world matrix, parents before children.
void forEachShownWorldObject(Scene& scene,
                             const std::function<void(SceneObject&, const Mat4& world)>& visit);

// The matrix that places the object's unit shape: its world matrix times its shape size.
Mat4 shapeMatrix(const SceneObject& obj, const Mat4& world);

}  // namespace hk::app
