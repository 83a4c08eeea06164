#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.hpp"

namespace hk {

class Allgamedatanodestory;

// The object at a path of the loaded scene. A venue cannot run without the objects its scene
// promises, so a missing one stops the load with a message naming it.
SceneObject& findobject(Scene& scene, std::string_view path);

// The progress object that lives across all scenes, "AllGameData".
Allgamedatanodestory& findprogress(Scene& scene);

// The object and its descendants that carry a text label, depth first, the object itself
// first: a panel's "first text label" is entry 0.
std::vector<SceneObject*> textlabels(SceneObject& root);
SceneObject& firstlabel(SceneObject& root);

}  // namespace hk
