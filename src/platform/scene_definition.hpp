#pragma once

#include <memory>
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

// Parses a scene definition (see docs/scene-format.md). Top-level entries named in `kept`
// are skipped: an object kept from an earlier scene stands in for them. Throws
// std::runtime_error naming `source` and the fault.
BuiltScene buildScene(const std::string& source, const std::string& json,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept);

}  // namespace hk
