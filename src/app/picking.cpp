/*
 * Finds what lies under a window pixel, first on the on-screen layer and then, when no control
 * answers, in the 3D world. The interface search runs backwards through the laid-out canvas items;
 * the world search casts a ray from the main camera and keeps the nearest hit.
 */
#include "app/picking.hpp"

#include "app/scene_walk.hpp"

namespace hk::app {

namespace {

bool isSolidShape(const std::string& shape) {
    return shape == "piece" || shape == "box" || shape == "quad" || shape == "cylinder" ||
           shape == "sphere";
}

}  // namespace

PickResult pickControl(Scene& scene, const CanvasTransform& canvas, float x, float y) {
    PickResult result;
    auto items = layoutCanvas(scene, canvas);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.contains(x, y) || !catchesPointer(*it->object)) continue;
        result.overInterface = true;
        // A picture or label inside a button belongs to the button.
        for (const SceneObject* o = it->object; o && o->onScreen; o = o->parent()) {
            // The nearest ancestor with an onClick decides. If it is not interactable, the search
            // still ends here, so an outer button is not pressed in its place.
            if (o->onClick) {
                if (o->interactable) result.control = const_cast<SceneObject*>(o);
                break;
            }
        }
        break;
    }
    return result;
}

PickResult pickAt(Scene& scene, const CanvasTransform& canvas, int windowWidth, int windowHeight,
                  float x, float y) {
    PickResult result = pickControl(scene, canvas, x, y);
    // A plain panel gives no control, so an object behind it can be returned together with
    // overInterface; callers have to look at both.
    if (!result.control)
        result.worldObject = pickWorldObject(scene, windowWidth, windowHeight, x, y);
    return result;
}

SceneObject* pickWorldObject(Scene& scene, int windowWidth, int windowHeight, float x, float y) {
    SceneObject* camObj = scene.mainCamera();
    if (!camObj || !camObj->camera) return nullptr;
    PixelRect vp = viewportPixels(camObj->camera->viewport, windowWidth, windowHeight);
    // A flat viewport would make the aspect ratio below divide by zero.
    if (!vp.contains(x, y) || vp.h <= 0) return nullptr;
    CameraView view = cameraView(*camObj, vp.w / vp.h);
    Ray ray = rayThroughPixel(view, vp, x, y);
    SceneObject* best = nullptr;
    float bestT = 1e30f;
    forEachShownWorldObject(scene, [&](SceneObject& obj, const Mat4& world) {
        std::optional<float> t;
        if (isSolidShape(obj.shape)) t = rayHitsBox(ray, shapeMatrix(obj, world));
        // The contact box counts only when the shape is absent or missed.
        if (!t && obj.collider) t = rayHitsBox(ray, world * Mat4::scaling(*obj.collider * 2));
        if (t && *t < bestT) {
            bestT = *t;
            best = &obj;
        }
    });
    return best;
}

}  // namespace hk::app
