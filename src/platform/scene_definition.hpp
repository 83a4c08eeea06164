#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene_object.hpp"

namespace hk {

class Behaviour;
class BehaviourRegistry;

// A scene built from its definition, not yet started.
struct BuiltScene {
    std::unique_ptr<SceneObject> root;
    std::vector<Behaviour*> behaviours;  // in definition order, for the start steps
};

// A scene definition read and checked, from which the scene is built as often as it is loaded.
struct DefinedButton {
    std::string target, behaviour, method;
    int arg = 0;
};
struct DefinedObject {
    std::string entryName;  // the entry's name as written ("Card{i}" for each of its copies)
    std::string where;      // its path in the definition, for the faults found when building
    std::unique_ptr<SceneObject> parts;  // the object as defined, without behaviours or children
    std::vector<std::string> behaviours;
    std::optional<DefinedButton> button;
    std::vector<DefinedObject> children;
};
struct SceneDefinition {
    std::vector<DefinedObject> objects;  // the top-level entries
};

// Parses a scene definition (see docs/scene-format.md). Top-level entries named in `kept`
// are skipped: an object kept from an earlier scene stands in for them. Throws
// std::runtime_error naming `source` and the fault. Each text is read once in a process:
// loading it again builds the scene from what was read.
BuiltScene buildScene(const std::string& source, const std::string& json,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept);

// The two halves of buildScene. Reading checks all that does not depend on the behaviours
// registered, and with a registry also that every behaviour named is known; building makes the
// behaviours and checks the buttons' targets and methods.
std::shared_ptr<const SceneDefinition> readSceneDefinition(const std::string& source,
                                                           const std::string& json,
                                                           const BehaviourRegistry* registry,
                                                           const std::vector<std::string>& kept);
BuiltScene buildScene(const std::string& source, const SceneDefinition& definition,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept);

}  // namespace hk
