#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/math3d.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// An object's path as Scene::find takes it ("Canvas/Winpan/Next").
std::string objectPath(const SceneObject& obj);

// Where an object is drawn in a window of the given size, in pixels with the origin at the
// top-left corner (as a screenshot is read): the centre of an on-screen object's rectangle,
// the projected centre of a 3D object. Nothing when it is hidden or behind the camera.
std::optional<std::array<float, 2>> screenPointOf(Scene& scene, const SceneObject& obj,
                                                  int windowWidth, int windowHeight);

// An on-screen object's rectangle in window pixels, origin top-left: x, y, width, height.
std::array<float, 4> screenRectOf(const SceneObject& obj, int windowWidth, int windowHeight);

}  // namespace hk::app
