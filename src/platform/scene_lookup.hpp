#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.hpp"

namespace hk {

// A behaviour cannot run without the objects its scene promises: every behaviour finds them
// through these, and a missing one stops the load with an error naming the scene and the path
// (the program reports it in one line), never a null pointer met later.
class SceneLookupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The object at a path (or, for a plain name, anywhere) of the loaded scene.
SceneObject& findObject(Scene& scene, std::string_view path);

// The behaviour of type T on the object at a path.
template <class T>
T& findBehaviour(Scene& scene, std::string_view path) {
    T* found = findObject(scene, path).template get<T>();
    if (!found)
        throw SceneLookupError("scene \"" + scene.name() + "\": object \"" + std::string(path) +
                               "\" carries no " + std::string(T::kTypeName) + " behaviour");
    return *found;
}

// The object and its descendants that carry a text label, depth first, the object itself
// first: a panel's "first text label" is entry 0.
std::vector<SceneObject*> textLabels(SceneObject& root);
SceneObject& firstLabel(SceneObject& root);

}  // namespace hk
