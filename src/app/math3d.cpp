/*
 * Builds the matrices that place scene objects and cameras, and converts between window pixels and
 * world space. Matrices act on column vectors, so in a product the right-hand one applies first.
 * Object placements are multiplied up the chain of parents; a camera's view is the inverse of its
 * placement. Picking sends a pixel through rayThroughPixel() and tests the ray with rayHitsBox(),
 * while projectToPixel() goes the other way.
 */
#include "app/math3d.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hk::app {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The entries left alone keep the identity's values. At 90 degrees +y turns to +z.
Mat4 rotationX(float deg) {
    float c = std::cos(radians(deg)), s = std::sin(radians(deg));
    Mat4 r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// The sine signs are mirrored against the X and Z matrices by the cyclic order of the axes: at 90
// degrees +z turns to +x, and +x to -z.
Mat4 rotationY(float deg) {
    float c = std::cos(radians(deg)), s = std::sin(radians(deg));
    Mat4 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

Mat4 rotationZ(float deg) {
    float c = std::cos(radians(deg)), s = std::sin(radians(deg));
    Mat4 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 localMatrix(const SceneObject& obj, bool withScale) {
    Mat4 local = Mat4::translation(obj.position()) * Mat4::rotation(obj.rotation());
    return withScale ? local * Mat4::scaling(obj.scale()) : local;
}

// Recurses through worldMatrix() up to the root, whose parent matrix is the identity. The parents'
// scales are included.
Mat4 parentMatrix(const SceneObject& obj) {
    return obj.parent() ? worldMatrix(*obj.parent()) : Mat4{};
}

// Inverse of an affine matrix (last row 0 0 0 1).
Mat4 affineInverse(const Mat4& a) {
    const auto& m = a.m;
    float c00 = m[5] * m[10] - m[9] * m[6], c01 = m[8] * m[6] - m[4] * m[10],
          c02 = m[4] * m[9] - m[8] * m[5];
    float det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    // A uniform scale s has determinant s cubed, so scales below about 0.0001 count as singular,
    // as does a zero scale on one axis.
    if (std::fabs(det) < 1e-12f) return Mat4{};
    float k = 1.0f / det;
    Mat4 r;
    r.m[0] = c00 * k;
    r.m[4] = c01 * k;
    r.m[8] = c02 * k;
    r.m[1] = (m[9] * m[2] - m[1] * m[10]) * k;
    r.m[5] = (m[0] * m[10] - m[8] * m[2]) * k;
    r.m[9] = (m[8] * m[1] - m[0] * m[9]) * k;
    r.m[2] = (m[1] * m[6] - m[5] * m[2]) * k;
    r.m[6] = (m[4] * m[2] - m[0] * m[6]) * k;
    r.m[10] = (m[0] * m[5] - m[4] * m[1]) * k;
    // The inverse of p -> A p + t moves by -(A inverse) t, so the 3 x 3 part of r must be complete
    // before this.
    Vec3 t = r.transformDirection({m[12], m[13], m[14]});
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scaling(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::rotation(const Vec3& e) { return rotationY(e.y) * rotationX(e.x) * rotationZ(e.z); }

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(radians(fovYDegrees) / 2);
    Mat4 r;
    // Clears the identity's diagonal; a 1 left in m[15] would make w equal z + 1 instead of z.
    r.m = {};
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With m[14] this maps depth after the division by w to -1 at the near plane and 1 at the far
    // plane.
    r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[11] = 1;
    r.m[14] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformDirection(const Vec3& d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Mat4 Mat4::inverse() const { return affineInverse(*this); }

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 normalized(const Vec3& v) {
    float len = std::sqrt(dot(v, v));
    // A zero vector comes back unchanged instead of being divided by zero.
    return len > 0 ? v * (1.0f / len) : v;
}

Mat4 worldMatrix(const SceneObject& obj) { return parentMatrix(obj) * localMatrix(obj, true); }

Mat4 worldPlacement(const SceneObject& obj) { return parentMatrix(obj) * localMatrix(obj, false); }

CameraView cameraView(const SceneObject& cameraObject, float viewportAspect) {
    Camera cam = cameraObject.camera.value_or(Camera{});
    CameraView v;
    // The camera's own scale is left out, so it cannot stretch the view.
    v.cameraToWorld = worldPlacement(cameraObject);
    v.view = affineInverse(v.cameraToWorld);
    v.projection = Mat4::perspective(cam.fieldOfView, viewportAspect, cam.nearPlane, cam.farPlane);
    v.eye = v.cameraToWorld.transformPoint({0, 0, 0});
    return v;
}

PixelRect letterbox(int windowWidth, int windowHeight) {
    // r compares the window's shape with 16:9. A 1600 x 1200 window gives 0.75: a picture 900 high
    // starting at y 150. A 2000 x 900 window gives 1.25: a picture 1600 wide starting at x 200.
    float r = (float(windowWidth) / float(windowHeight)) / 1.7777778f;
    if (r < 1) return viewportPixels({0, (1 - r) / 2, 1, r}, windowWidth, windowHeight);
    return viewportPixels({(1 - 1 / r) / 2, 0, 1 / r, 1}, windowWidth, windowHeight);
}

PixelRect viewportPixels(const Rect& n, int windowWidth, int windowHeight) {
    return {n.x * float(windowWidth), n.y * float(windowHeight), n.w * float(windowWidth),
            n.h * float(windowHeight)};
}

Ray rayThroughPixel(const CameraView& cam, const PixelRect& viewport, float px, float py) {
    // Maps the viewport to -1..1 on each axis, so its centre gives 0, 0 and a ray straight along
    // the camera's +z.
    float ndcX = (px - viewport.x) / viewport.w * 2 - 1;
    float ndcY = (py - viewport.y) / viewport.h * 2 - 1;
    // Undo the projection's x and y scaling: camera-space direction at depth 1.
    Vec3 local{ndcX / cam.projection.m[0], ndcY / cam.projection.m[5], 1};
    return {cam.eye, normalized(cam.cameraToWorld.transformDirection(local))};
}

std::optional<std::array<float, 2>> projectToPixel(const CameraView& cam, const PixelRect& viewport,
                                                   const Vec3& p) {
    Vec3 v = cam.view.transformPoint(p);
    // Tests against the eye, not the near plane; it also keeps the divisions below from meeting a
    // zero depth.
    if (v.z <= 0) return std::nullopt;
    float ndcX = v.x * cam.projection.m[0] / v.z;
    float ndcY = v.y * cam.projection.m[5] / v.z;
    return std::array<float, 2>{viewport.x + (ndcX + 1) / 2 * viewport.w,
                                viewport.y + (ndcY + 1) / 2 * viewport.h};
}

std::optional<float> rayHitsBox(const Ray& ray, const Mat4& model) {
    Mat4 inv = affineInverse(model);
    Vec3 o = inv.transformPoint(ray.origin);
    // Not normalised again, so that t stays a distance along the world ray. For a cube scaled by 2
    // at the origin and a ray from z = -5 along +z, o.z is -2.5 and d.z 0.5, which gives 4 and 6.
    Vec3 d = inv.transformDirection(ray.direction);
    float tNear = -1e30f, tFar = 1e30f;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses or is not limited by them; dividing
        // by such a small value is avoided.
        if (std::fabs(da[i]) < 1e-9f) {
            if (oa[i] < -0.5f || oa[i] > 0.5f) return std::nullopt;
            continue;
        }
        float t1 = (-0.5f - oa[i]) / da[i], t2 = (0.5f - oa[i]) / da[i];
        tNear = std::max(tNear, std::min(t1, t2));
        tFar = std::min(tFar, std::max(t1, t2));
    }
    // The ray must be inside all three slabs at once, and not only behind its origin.
    if (tNear > tFar || tFar < 0) return std::nullopt;
    // An origin inside the box has a negative tNear and counts as a hit at distance 0.
    return std::max(tNear, 0.0f);
}

}  // namespace hk::app
