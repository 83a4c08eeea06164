#include "app/scene_walk.hpp"

namespace hk::app {

namespace {

void walk(SceneObject& obj, const Mat4& parentWorld,
          const std::function<void(SceneObject&, const Mat4&)>& visit) {
    if (!obj.active() || obj.onScreen) return;
    Mat4 world = parentWorld * Mat4::translation(obj.position()) * Mat4::rotation(obj.rotation()) *
                 Mat4::scaling(obj.scale());
    visit(obj, world);
    for (const auto& child : obj.children()) walk(*child, world, visit);
}

}  // namespace

void forEachShownWorldObject(Scene& scene,
                             const std::function<void(SceneObject&, const Mat4&)>& visit) {
    for (const auto& top : scene.root().children()) walk(*top, Mat4{}, visit);
}

Mat4 shapeMatrix(const SceneObject& obj, const Mat4& world) {
    Vec3 size = obj.size;
    // A quad has no depth of its own; give it a sliver so that rays can hit it.
    if (obj.shape == "quad") size.z = 0.01f;
    return world * Mat4::scaling(size);
}

}  // namespace hk::app
