#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/scene_object.hpp"

namespace hk {

struct Platform;

// The loaded scene: a root whose children are the scene's top-level objects, plus the objects
// kept alive across loads. `version` grows whenever anything drawn changes, so a renderer can
// skip frames in which nothing moved.
class Scene {
  public:
    Scene();
    ~Scene();

    const std::string& name() const { return name_; }
    SceneObject& root() { return *root_; }

    // By path ("Canvas/Pan1/Usetool": first segment a top-level object) or, failing that, the
    // first object anywhere with that name. nullptr when there is none.
    SceneObject* find(std::string_view pathOrName) const;

    // Copy a template object (which usually stays hidden) under a parent (nullptr: root); the
    // copy may be an object destroyed earlier, made over into what a fresh copy would be.
    SceneObject* instantiate(const SceneObject& templ, SceneObject* parent,
                             const std::string& name = "");
    // Destroy an object and its children; their timed routines end with them.
    void destroy(SceneObject* obj);

    // The object's camera, the first object holding one that is shown.
    SceneObject* mainCamera() const;

    uint64_t version() const { return version_; }
    // A change to what there is in the scene (an object's own changes count themselves).
    void touch() {
        ++version_;
        changes_.all = true;
    }
    // What changed since the last call (a new scene: all).
    SceneChanges takeChanges() {
        SceneChanges taken = changes_;
        changes_ = SceneChanges{};
        changes_.all = false;
        return taken;
    }
    // Different for every load, even of the same scene: what was found in one scene is known
    // to be gone once this changes.
    uint64_t serial() const { return serial_; }

    // Called for every object about to be destroyed (the scheduler ends its routines).
    std::function<void(SceneObject*)> onDestroy;
    // Handed to every behaviour attached to an object of this scene.
    Platform* platform = nullptr;

  private:
    friend class SceneManager;
    friend class SceneObject;  // counts its changes on version_ and changes_
    std::string name_;
    std::unique_ptr<SceneObject> root_;
    uint64_t version_ = 0;
    uint64_t serial_ = 0;
    SceneChanges changes_;
    // Destroyed objects without behaviours, kept to become the next copy of a template of their
    // make-up: every hand makes and destroys a dozen result pictures and claim markers.
    static constexpr size_t kSpares = 32;
    std::vector<std::unique_ptr<SceneObject>> spares_;
};

// Makes a behaviour by the name a scene definition uses.
class BehaviourRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    void add(std::string name, Factory factory);
    // Registers T under the name it gives itself (T::kTypeName).
    template <class T>
    void add() {
        add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    std::unique_ptr<Behaviour> make(std::string_view name) const;
    bool has(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Loads scenes by name from their definitions ("<assetDir>/scenes/<name>.json"), replacing
// the current scene. Objects marked to survive loads move into the new scene's root.
class SceneManager {
  public:
    SceneManager(Platform& platform, BehaviourRegistry& registry, std::string sceneDir);

    // Load now: build the objects, attach behaviours, then run every behaviour's start step in
    // definition order. Throws std::runtime_error naming the file when it is missing or invalid.
    void loadNow(const std::string& name);
    // Load at the end of the current event (what a button or a routine asks for).
    void load(const std::string& name) { pending_ = name; }
    bool hasPending() const { return !pending_.empty(); }
    // Runs a pending load, if any. The runtime calls this after every event it dispatches.
    void applyPending();

    Scene& current() { return *scene_; }
    // Keep the object (a top-level object) alive across scene loads.
    void keepAcrossLoads(SceneObject* obj);

    // Builds a scene from a definition text (tests use it for small crafted scenes).
    void loadFromText(const std::string& name, const std::string& json);
    // Read each definition once in the process and build it from what was read at every load
    // (KeptDefinitions); by default each load reads its text.
    void keepDefinitions(bool on) { keepDefinitions_ = on; }

    const std::string& sceneDir() const { return sceneDir_; }

  private:
    void loadDefinition(const std::string& name, const std::string& source,
                        const std::string& json);
    void replaceWith(std::unique_ptr<SceneObject> root, const std::string& name);
    void startAll(const std::vector<Behaviour*>& behaviours);

    Platform& platform_;
    BehaviourRegistry& registry_;
    std::string sceneDir_;
    std::unique_ptr<Scene> scene_;
    std::string pending_;
    bool keepDefinitions_ = false;
};

}  // namespace hk
