#pragma once

#include <array>
#include <optional>

#include "platform/scene_object.hpp"
#include "platform/vec3.hpp"

namespace hk::app {

// A 4 x 4 matrix, column-major as OpenGL takes it: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(const Vec3& t);
    static Mat4 scaling(const Vec3& s);
    // Euler angles in degrees applied z first, then x, then y.
    static Mat4 rotation(const Vec3& eulerDegrees);
    // Perspective projection for a view space that looks along +z with +y up (left-handed).
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const;
    // Inverse of an affine matrix (last row 0 0 0 1); identity when it is singular.
    Mat4 inverse() const;
    friend bool operator==(const Mat4&, const Mat4&) = default;
};

float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
Vec3 normalized(const Vec3& v);

// The object's local-to-world matrix: parents' transforms, then its own position, rotation, scale.
Mat4 worldMatrix(const SceneObject& obj);
// The same without the object's own scale (a camera's placement).
Mat4 worldPlacement(const SceneObject& obj);

// A camera's view and projection for a viewport of the given pixel size.
struct CameraView {
    Mat4 view;        // world to camera space
    Mat4 projection;  // camera space to clip space
    Vec3 eye;
    Mat4 cameraToWorld;
};
CameraView cameraView(const SceneObject& cameraObject, float viewportAspect);

// Pixel rectangle, origin bottom-left.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the 16:9 picture lies in a window of the given size (bars on the long sides).
PixelRect letterbox(int windowWidth, int windowHeight);
// A normalised viewport rectangle in pixels of the window.
PixelRect viewportPixels(const Rect& normalised, int windowWidth, int windowHeight);

struct Ray {
    Vec3 origin, direction;
};
// The world ray under a window pixel (origin bottom-left) through the camera's viewport.
Ray rayThroughPixel(const CameraView& cam, const PixelRect& viewport, float px, float py);
// Window pixel of a world point, or nothing when it lies behind the camera.
std::optional<std::array<float, 2>> projectToPixel(const CameraView& cam, const PixelRect& viewport,
                                                   const Vec3& p);
// Distance along the ray to the unit cube [-0.5, 0.5]^3 placed by `model`, if hit.
std::optional<float> rayHitsBox(const Ray& ray, const Mat4& model);

}  // namespace hk::app
