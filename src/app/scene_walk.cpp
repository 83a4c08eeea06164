#include "app/scene_walk.hpp"

#include <vector>

namespace hk::app {

Mat4 worldMatrixOf(const SceneObject& obj) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &obj; o && o->parent(); o = o->parent()) chain.push_back(o);
    Mat4 world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) world = childWorld(world, **it);
    return world;
}

Mat4 shapeMatrix(const SceneObject& obj, const Mat4& world) {
    Vec3 size = obj.size;
    // A quad has no depth of its own; give it a sliver so that rays can hit it.
    if (obj.shape == "quad") size.z = 0.01f;
    return world * Mat4::scaling(size);
}

}  // namespace hk::app
