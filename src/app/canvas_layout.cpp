#include "app/canvas_layout.hpp"

namespace hk::app {

namespace {

void collect(const SceneObject& obj, const CanvasTransform& canvas, std::vector<CanvasItem>& out) {
    if (!obj.active()) return;
    out.push_back({&obj, canvas.toPixels(obj.screenRect())});
    for (const auto& child : obj.children()) collect(*child, canvas, out);
}

}  // namespace

PixelRect CanvasTransform::toPixels(const Rect& r) const {
    float k = scale();
    return {area.x + r.x * k, area.y + r.y * area.h / kHeight, r.w * k, r.h * area.h / kHeight};
}

std::vector<CanvasItem> layoutCanvas(Scene& scene, const CanvasTransform& canvas) {
    std::vector<CanvasItem> out;
    for (const auto& top : scene.root().children())
        if (top->onScreen) collect(*top, canvas, out);
    return out;
}

bool catchesPointer(const SceneObject& obj) {
    if (obj.onClick) return true;
    return (obj.shape == "panel" || obj.shape == "image" || obj.shape == "button") && obj.alpha > 0;
}

}  // namespace hk::app
