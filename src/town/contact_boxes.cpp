/*
 * Walks the scene tree depth first and gathers the objects whose box overlaps the mover's,
 * comparing world centres with scaled half sizes.
 */
#include "town/contact_boxes.hpp"

#include <cmath>

#include "platform/scene.hpp"

namespace hk {

namespace {

// The object must have a collider; fabs keeps a negative scale from giving a negative extent.
Vec3 halfExtents(const SceneObject& o) {
    const Vec3& h = *o.collider;
    const Vec3& s = o.scale();
    return {h.x * std::fabs(s.x), h.y * std::fabs(s.y), h.z * std::fabs(s.z)};
}

bool boxesMeet(const SceneObject& a, const SceneObject& b) {
    const Vec3 pa = a.worldPosition(), pb = b.worldPosition();
    const Vec3 ha = halfExtents(a), hb = halfExtents(b);
    // Boxes that only touch do not meet: half sizes 1 and 2 overlap at distance 2.9, not at 3.
    return std::fabs(pa.x - pb.x) < ha.x + hb.x && std::fabs(pa.y - pb.y) < ha.y + hb.y &&
           std::fabs(pa.z - pb.z) < ha.z + hb.z;
}

void collect(SceneObject& at, const SceneObject& mover, std::vector<SceneObject*>& out) {
    // Returning here drops the whole subtree, while an object without a collider still has its
    // children searched.
    if (&at == &mover || !at.active()) return;
    if (at.collider && boxesMeet(at, mover)) out.push_back(&at);
    for (const auto& child : at.children()) collect(*child, mover, out);
}

}  // namespace

std::vector<SceneObject*> overlapping(Scene& scene, const SceneObject& mover) {
    std::vector<SceneObject*> out;
    if (!mover.collider) return out;
    for (const auto& top : scene.root().children()) collect(*top, mover, out);
    return out;
}

}  // namespace hk
