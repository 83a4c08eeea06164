/*
 * Works out an object's path and its place in the window, measured from the top. The canvas and
 * camera helpers measure y from the bottom, so each result is flipped against the window height
 * just before it is returned.
 */
#include "app/screen_points.hpp"

#include "app/canvas_layout.hpp"

namespace hk::app {

std::string objectPath(const SceneObject& obj) {
    std::string path = obj.name();
    // Stops short of the root, which has no parent, so its name stays out of the path.
    for (const SceneObject* p = obj.parent(); p && p->parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::array<float, 4> screenRectOf(const SceneObject& obj, int windowWidth, int windowHeight) {
    CanvasTransform canvas{letterbox(windowWidth, windowHeight)};
    PixelRect r = canvas.toPixels(obj.screenRect());
    // The top edge is the bottom plus the height: in a window 600 high, a rectangle at 100 with
    // height 50 starts at 450.
    return {r.x, float(windowHeight) - (r.y + r.h), r.w, r.h};
}

std::optional<std::array<float, 2>> screenPointOf(Scene& scene, const SceneObject& obj,
                                                  int windowWidth, int windowHeight) {
    if (!obj.activeInHierarchy()) return std::nullopt;
    if (obj.onScreen) {
        auto r = screenRectOf(obj, windowWidth, windowHeight);
        return std::array<float, 2>{r[0] + r[2] / 2, r[1] + r[3] / 2};
    }
    SceneObject* camObj = scene.mainCamera();
    if (!camObj || !camObj->camera) return std::nullopt;
    PixelRect vp = viewportPixels(camObj->camera->viewport, windowWidth, windowHeight);
    if (vp.h <= 0) return std::nullopt;
    CameraView view = cameraView(*camObj, vp.w / vp.h);
    auto p = projectToPixel(view, vp, worldMatrix(obj).transformPoint({0, 0, 0}));
    if (!p) return std::nullopt;
    return std::array<float, 2>{(*p)[0], float(windowHeight) - (*p)[1]};
}

}  // namespace hk::app
