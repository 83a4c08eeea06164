#pragma once

#include "app/canvas_layout.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// What a press at a window pixel reaches.
struct PickResult {
    SceneObject* control = nullptr;      // a shown, interactable on-screen button, topmost
    SceneObject* worldObject = nullptr;  // else the nearest 3D object under the pointer
    bool overInterface = false;          // the pointer is over a panel, picture or button
};

// `x`, `y` are window pixels with the origin at the bottom-left corner.
// The on-screen layer only: `worldObject` stays empty.
PickResult pickControl(Scene& scene, const CanvasTransform& canvas, float x, float y);
// The control under the pointer, else the 3D object under it.
PickResult pickAt(Scene& scene, const CanvasTransform& canvas, int windowWidth, int windowHeight,
                  float x, float y);

// The nearest shown 3D object with a shape or contact box on the ray under the pixel.
SceneObject* pickWorldObject(Scene& scene, int windowWidth, int windowHeight, float x, float y);

}  // namespace hk::app
