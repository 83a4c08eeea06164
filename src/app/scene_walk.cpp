#include "app/scene_walk.hpp"

namespace hk::app {

Mat4 shapeMatrix(const SceneObject& obj, const Mat4& world) {
    Vec3 size = obj.size;
    // A quad has no depth of its own; give it a sliver so that rays can hit it.
    if (obj.shape == "quad") size.z = 0.01f;
    return world * Mat4::scaling(size);
}

}  // namespace hk::app
