#include "camera/camera_ratio.hpp"

#include <cmath>

#include "platform/platform.hpp"

namespace hk {

void CameraRatio::start() {
    fitViewport();
    // The swing belongs to the camera over the mahjong table ("AllCard"); in the town and the
    // venues the arrow keys walk and look about instead.
    if (platform().scene().find(kTableName))
        platform().scheduler.everyFrame(&object(), [this] { update(); });
}

void CameraRatio::fitViewport() {
    SceneObject& cam = object();
    if (!cam.camera) return;
    const Screen& screen = platform().screen;
    float r = (float(screen.width) / float(screen.height)) / 1.7777778f;
    if (r < 1)
        cam.camera->viewport = {0, (1 - r) / 2, 1, r};
    else
        cam.camera->viewport = {(1 - 1 / r) / 2, 0, 1 / r, 1};
    // The viewport is a plain field; tell the renderer the picture changed.
    if (cam.scene()) cam.scene()->touch();
}

void CameraRatio::update() {
    const Input& input = platform().input;
    SceneObject& cam = object();
    if (input.keyHeld("Down") && cam.position().z < 55) {
        angle -= 1;
        swingToAngle();
    }
    if (input.keyHeld("Up")) {
        if (cam.position().z > 0) {
            angle += 1;
            swingToAngle();
        } else if (cam.position().z < 0) {
            GRVC = {90, 180, 0};
            cam.setRotation(GRVC);
            cam.setPosition({0, 60, 0});
        }
    }
}

// The arc: a circle of radius 72.1 around (0, 0, 38) in the y-z plane, tilted to look at it.
void CameraRatio::swingToAngle() {
    GRVC = {angle + 56.3f, 180, 0};
    float a = angle * 3.1416f / 180;
    posy = std::cos(a) * 72.1f;
    posz = 38 - std::sin(a) * 72.1f;
    object().setPosition({0, posy, posz});
    object().setRotation(GRVC);
}

}  // namespace hk
