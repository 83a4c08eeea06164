#pragma once

#include <memory>
#include <mutex>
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
// std::runtime_error naming `source` and the fault.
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

// Definitions read once and kept, by file name and text (at most 16), for runs that load the
// same scenes again and again: the tables of a run over many seeds, one to a thread. The same
// text loaded again is built from what was read, with the same result and the same faults as
// buildScene. The table's definition takes about 650 KB, which the window does without.
class KeptDefinitions {
  public:
    BuiltScene build(const std::string& source, const std::string& json,
                     const BehaviourRegistry& registry, const std::vector<std::string>& kept);
    // The one every thread of the process shares.
    static KeptDefinitions& process();

  private:
    std::shared_ptr<const SceneDefinition> find(const std::string& source, const std::string& text);
    void keep(const std::string& source, const std::string& text,
              std::shared_ptr<const SceneDefinition> definition);
    // More than the game's scenes; a file rewritten under the same name replaces its entry.
    static constexpr size_t kKept = 16;
    struct Entry {
        std::string source, text;
        std::shared_ptr<const SceneDefinition> definition;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace hk
