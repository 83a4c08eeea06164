/*
 * Looks up what a venue needs in a loaded scene and throws a runtime_error naming the scene or
 * object when it is not there. Callers therefore get references and need no null checks.
 */
#include "venues/scene_lookup.hpp"

#include <stdexcept>

#include "progress/allgamedatanodestory.hpp"

namespace hk {

namespace {

// Adds the object before going down into its children, which gives the depth-first order that
// firstlabel relies on.
void collectlabels(SceneObject& at, std::vector<SceneObject*>& out) {
    if (at.label()) out.push_back(&at);
    for (auto& c : at.children()) collectlabels(*c, out);
}

}  // namespace

SceneObject& findobject(Scene& scene, std::string_view path) {
    SceneObject* found = scene.find(path);
    if (!found)
        throw std::runtime_error("scene \"" + scene.name() + "\" has no object \"" +
                                 std::string(path) + "\"");
    return *found;
}

Allgamedatanodestory& findprogress(Scene& scene) {
    // A missing object has already thrown inside findobject, so null here means the object exists
    // without the behaviour.
    auto* data = findobject(scene, "AllGameData").get<Allgamedatanodestory>();
    if (!data)
        throw std::runtime_error("scene \"" + scene.name() +
                                 "\": AllGameData carries no progress behaviour");
    return *data;
}

std::vector<SceneObject*> textlabels(SceneObject& root) {
    std::vector<SceneObject*> out;
    collectlabels(root, out);
    return out;
}

SceneObject& firstlabel(SceneObject& root) {
    auto labels = textlabels(root);
    if (labels.empty())
        throw std::runtime_error("object \"" + root.name() + "\" holds no text label");
    return *labels.front();
}

}  // namespace hk
