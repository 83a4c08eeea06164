#pragma once

#include <utility>

#include "app/math3d.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// The object's local-to-world matrix from its parent's.
inline Mat4 childWorld(const Mat4& parentWorld, const SceneObject& obj) {
    return parentWorld * Mat4::translation(obj.position()) * Mat4::rotation(obj.rotation()) *
           Mat4::scaling(obj.scale());
}

// The same from the scene's root, to the last bit as a walk from the root works it out.
Mat4 worldMatrixOf(const SceneObject& obj);

namespace detail {
template <class Visit>
void walkShown(SceneObject& obj, const Mat4& parentWorld, Visit& visit) {
    if (!obj.active() || obj.onScreen) return;
    Mat4 world = childWorld(parentWorld, obj);
    visit(obj, std::as_const(world));
    for (const auto& child : obj.children()) walkShown(*child, world, visit);
}
}  // namespace detail

// Calls `visit(SceneObject&, const Mat4& world)` for every shown object of the 3D world
// (on-screen objects excluded) with its local-to-world matrix, parents before children. A
// template: the renderer walks the whole scene on every frame.
template <class Visit>
void forEachShownWorldObject(Scene& scene, Visit&& visit) {
    for (const auto& top : scene.root().children()) detail::walkShown(*top, Mat4{}, visit);
}

// The matrix that places the object's unit shape: its world matrix times its shape size.
Mat4 shapeMatrix(const SceneObject& obj, const Mat4& world);

}  // namespace hk::app
