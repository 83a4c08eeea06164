/*
 * Converts between screen pixels and world points for a perspective camera, and finds objects
 * whose boxes overlap. Both conversions share the viewport and field of view helpers and pass
 * through camera space, where z is the depth in front of the camera. The overlap search walks the
 * scene tree from its root and tests each box against the mover's.
 */
#include "platform/space.hpp"

#include <cmath>
#include <numbers>

namespace hk {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Euler degrees turn z first, then x, then y, as the scene places objects.
Vec3 rotated(const Vec3& v, const Vec3& e) {
    float cz = std::cos(radians(e.z)), sz = std::sin(radians(e.z));
    Vec3 a{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    float cx = std::cos(radians(e.x)), sx = std::sin(radians(e.x));
    Vec3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};
    float cy = std::cos(radians(e.y)), sy = std::sin(radians(e.y));
    return {b.x * cy + b.z * sy, b.y, -b.x * sy + b.z * cy};
}

// Undoes `rotated` with the same formulas, negated angles and reversed order. A change to the turn
// order there must be mirrored here, or the two screen conversions stop being inverses.
Vec3 unrotated(const Vec3& v, const Vec3& e) {
    // The inverse turn: y back first, then x, then z.
    float cy = std::cos(radians(-e.y)), sy = std::sin(radians(-e.y));
    Vec3 a{v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
    float cx = std::cos(radians(-e.x)), sx = std::sin(radians(-e.x));
    Vec3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};
    float cz = std::cos(radians(-e.z)), sz = std::sin(radians(-e.z));
    return {b.x * cz - b.y * sz, b.x * sz + b.y * cz, b.z};
}

struct PixelRect {
    float x, y, w, h;
};

// The viewport is in fractions of the screen: x 0.5 and w 0.5 on a screen 1920 wide give 960 and
// 960. An object without a camera part counts as filling the screen.
PixelRect viewportPixels(const SceneObject& camera, const Screen& screen) {
    Rect v = camera.camera ? camera.camera->viewport : Rect{0, 0, 1, 1};
    float sw = float(screen.width), sh = float(screen.height);
    return {v.x * sw, v.y * sh, v.w * sw, v.h * sh};
}

// The angle is the vertical one: callers use the result directly for y and multiply by width over
// height for x.
float tanHalfFov(const SceneObject& camera) {
    float fov = camera.camera ? camera.camera->fieldOfView : Camera{}.fieldOfView;
    return std::tan(radians(fov) / 2);
}

struct Box {
    Vec3 centre, half;
};

// The object must have a collider, which is dereferenced unchecked. Its half extents are
// multiplied by the scales up to the root: a half of 1 with own scale 2 and parent scale 0.5 stays
// 1. Absolute values keep a mirrored object's extents from turning negative.
Box contactBox(const SceneObject& obj) {
    Vec3 half = *obj.collider;
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        half.x *= std::fabs(o->scale().x);
        half.y *= std::fabs(o->scale().y);
        half.z *= std::fabs(o->scale().z);
    }
    return {obj.worldPosition(), half};
}

// Boxes that merely meet do not overlap: centres 2 apart with halves of 1 each give 2 < 2, which
// is false.
bool overlaps(const Box& a, const Box& b) {
    return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
           std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y &&
           std::fabs(a.centre.z - b.centre.z) < a.half.z + b.half.z;
}

void collectTouching(SceneObject& at, const SceneObject& mover, const Box& moverbox,
                     std::vector<SceneObject*>& out) {
    // Returning before the children are visited drops the whole subtree of the mover, of an
    // inactive object or of an on-screen one.
    if (&at == &mover || !at.active() || at.onScreen) return;
    if (at.collider && overlaps(contactBox(at), moverbox)) out.push_back(&at);
    for (auto& c : at.children()) collectTouching(*c, mover, moverbox, out);
}

}  // namespace

Vec3 screenToWorld(const SceneObject& camera, const Screen& screen, float px, float py,
                   float depth) {
    PixelRect vp = viewportPixels(camera, screen);
    // Maps the viewport to -1..1 on both axes: in one 1920 wide starting at 0, pixel 960 gives 0
    // and pixel 1920 gives 1.
    float ndcx = (px - vp.x) / vp.w * 2 - 1;
    float ndcy = (py - vp.y) / vp.h * 2 - 1;
    float t = tanHalfFov(camera);
    Vec3 local{ndcx * t * (vp.w / vp.h) * depth, ndcy * t * depth, depth};
    return camera.worldPosition() + rotated(local, camera.rotation());
}

Vec3 worldToScreen(const SceneObject& camera, const Screen& screen, const Vec3& point) {
    PixelRect vp = viewportPixels(camera, screen);
    Vec3 local = unrotated(point - camera.worldPosition(), camera.rotation());
    float t = tanHalfFov(camera);
    float ndcx = local.x / (local.z * t * (vp.w / vp.h));
    float ndcy = local.y / (local.z * t);
    // The z returned is the depth along the camera's view, which `screenToWorld` needs to get the
    // point back. It is negative for a point behind the camera.
    return {vp.x + (ndcx + 1) / 2 * vp.w, vp.y + (ndcy + 1) / 2 * vp.h, local.z};
}

std::vector<SceneObject*> touching(Scene& scene, const SceneObject& mover) {
    std::vector<SceneObject*> out;
    if (!mover.collider) return out;
    Box moverbox = contactBox(mover);
    collectTouching(scene.root(), mover, moverbox, out);
    return out;
}

}  // namespace hk
