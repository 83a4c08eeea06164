#pragma once

#include <vector>

#include "app/math3d.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// Maps the 1280 x 720 reference canvas into the window's 16:9 area.
struct CanvasTransform {
    PixelRect area;  // the 16:9 area in window pixels, origin bottom-left
    static constexpr float kWidth = 1280, kHeight = 720;
    float scale() const { return area.w / kWidth; }
    PixelRect toPixels(const Rect& r) const;
};

// One shown on-screen object with its window rectangle, in drawing order (later is on top).
struct CanvasItem {
    const SceneObject* object;
    PixelRect rect;
};

// Every shown on-screen object of the scene, parents before their children.
std::vector<CanvasItem> layoutCanvas(Scene& scene, const CanvasTransform& canvas);

// Whether pointing at this object counts as pointing at the interface (a visible panel,
// picture or button), which then lies between the pointer and the table.
bool catchesPointer(const SceneObject& obj);

}  // namespace hk::app
