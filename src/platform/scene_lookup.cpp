#include "platform/scene_lookup.hpp"

namespace hk {

namespace {

void collectlabels(SceneObject& at, std::vector<SceneObject*>& out) {
    if (at.label()) out.push_back(&at);
    for (auto& c : at.children()) collectlabels(*c, out);
}

}  // namespace

SceneObject& findobject(Scene& scene, std::string_view path) {
    SceneObject* found = scene.find(path);
    if (!found)
        throw SceneLookupError("scene \"" + scene.name() + "\" has no object \"" +
                               std::string(path) + "\"");
    return *found;
}

std::vector<SceneObject*> textlabels(SceneObject& root) {
    std::vector<SceneObject*> out;
    collectlabels(root, out);
    return out;
}

SceneObject& firstlabel(SceneObject& root) {
    auto labels = textlabels(root);
    if (labels.empty())
        throw SceneLookupError("object \"" + root.name() + "\" holds no text label");
    return *labels.front();
}

}  // namespace hk
