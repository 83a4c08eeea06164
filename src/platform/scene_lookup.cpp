/*
 * Turns a failed lookup into a SceneLookupError naming the scene or object, so that findObject and
 * firstLabel can return references, and gathers labelled objects by a depth-first walk.
 */
#include "platform/scene_lookup.hpp"

namespace hk {

namespace {

void collectLabels(SceneObject& at, std::vector<SceneObject*>& out) {
    // Recorded before the descent: firstLabel takes the front entry, so a labelled root wins over
    // its descendants.
    if (at.label()) out.push_back(&at);
    for (auto& c : at.children()) collectLabels(*c, out);
}

}  // namespace

SceneObject& findObject(Scene& scene, std::string_view path) {
    SceneObject* found = scene.find(path);
    if (!found)
        throw SceneLookupError("scene \"" + scene.name() + "\" has no object \"" +
                               std::string(path) + "\"");
    return *found;
}

std::vector<SceneObject*> textLabels(SceneObject& root) {
    std::vector<SceneObject*> out;
    collectLabels(root, out);
    return out;
}

SceneObject& firstLabel(SceneObject& root) {
    auto labels = textLabels(root);
    if (labels.empty())
        throw SceneLookupError("object \"" + root.name() + "\" holds no text label");
    return *labels.front();
}

}  // namespace hk
