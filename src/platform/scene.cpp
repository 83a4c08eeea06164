/*
 * Runs the life of a loaded scene: finding, copying and destroying objects, making behaviours by
 * name, and swapping one scene for the next. A load goes through loadDefinition, which builds the
 * new tree, hands it to replaceWith and lets startAll run the start steps. The onDestroy callback
 * ties these together: destroy and replaceWith send it through notifyTree, and startAll wraps it
 * to learn which objects went away. A load asked for with load() waits in pending_ until
 * applyPending runs it.
 */
#include "platform/scene.hpp"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/data_file.hpp"
#include "platform/scene_definition.hpp"

namespace hk {

namespace {

void notifyTree(const Scene& scene, SceneObject* o) {
    for (auto& c : o->children()) notifyTree(scene, c.get());
    if (scene.onDestroy) scene.onDestroy(o);
}

}  // namespace

Scene::Scene() : root_(std::make_unique<SceneObject>("", this)) {}

Scene::~Scene() = default;

SceneObject* Scene::find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    if (auto* hit = root_->find(pathOrName)) return hit;
    if (pathOrName.find('/') != std::string_view::npos) return nullptr;
    return root_->findDeep(pathOrName);
}

SceneObject* Scene::instantiate(const SceneObject& templ, SceneObject* parent,
                                const std::string& name) {
    SceneObject* into = parent ? parent : root_.get();
    for (auto spare = spares_.rbegin(); spare != spares_.rend(); ++spare) {
        if (!(*spare)->sameMakeUp(templ)) continue;
        std::unique_ptr<SceneObject> copy = std::move(*spare);
        // base() of a reverse iterator points one past its element, so the step back names the
        // slot just emptied: for the newest spare, base() is end() and prev gives the last slot.
        spares_.erase(std::prev(spare.base()));
        copy->becomeCopyOf(templ, name);
        return into->addChild(std::move(copy));
    }
    return into->addChild(templ.clone(name));
}

void Scene::destroy(SceneObject* obj) {
    if (!obj || obj == root_.get() || !obj->parent()) return;
    // Told before the removal, while the object still hangs in the tree.
    notifyTree(*this, obj);
    std::unique_ptr<SceneObject> gone = obj->parent()->removeChild(obj);
    if (!gone || !gone->reusable() || spares_.size() >= kSpares) return;
    // Its click action goes now, as it would with the object (a tap runs a copy of it).
    gone->onClick = nullptr;
    spares_.push_back(std::move(gone));
}

void SceneChanges::note(const SceneObject* by) {
    for (size_t i = 0; i < count; ++i)
        if (objects[i] == by) return;
    // A full list gives up on single objects: all then stands for every change, and count stays at
    // kKept.
    if (count == kKept) {
        all = true;
        return;
    }
    objects[count++] = by;
}

SceneObject* Scene::mainCamera() const {
    std::function<SceneObject*(SceneObject*)> walk = [&](SceneObject* o) -> SceneObject* {
        // A hidden object ends the walk for its whole branch, so a camera under it is passed over.
        if (!o->active()) return nullptr;
        if (o->camera) return o;
        for (auto& c : o->children())
            if (auto* hit = walk(c.get())) return hit;
        return nullptr;
    };
    return walk(root_.get());
}

void BehaviourRegistry::add(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Behaviour> BehaviourRegistry::make(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

bool BehaviourRegistry::has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

SceneManager::SceneManager(Platform& platform, BehaviourRegistry& registry, std::string sceneDir)
    : platform_(platform),
      registry_(registry),
      sceneDir_(std::move(sceneDir)),
      scene_(std::make_unique<Scene>()) {
    scene_->platform = &platform_;
}

void SceneManager::loadNow(const std::string& name) {
    std::string path = sceneDir_ + "/" + name + ".json";
    // Real scenes are a few hundred kilobytes at most.
    loadDefinition(name, path, readDataFile(path, "scene file", 16u << 20));
}

void SceneManager::loadFromText(const std::string& name, const std::string& json) {
    loadDefinition(name, "<" + name + ">", json);
}

void SceneManager::loadDefinition(const std::string& name, const std::string& source,
                                  const std::string& json) {
    std::vector<std::string> kept;
    for (auto& c : scene_->root().children())
        if (c->keepAcrossLoads) kept.push_back(c->name());
    // Built completely before the old scene goes, so a bad file leaves the game as it was.
    BuiltScene built = keepDefinitions_
                           ? KeptDefinitions::process().build(source, json, registry_, kept)
                           : buildScene(source, json, registry_, kept);
    replaceWith(std::move(built.root), name);
    startAll(built.behaviours);
}

void SceneManager::startAll(const std::vector<Behaviour*>& behaviours) {
    // The object's address is taken now because a behaviour that died with its object can no
    // longer be asked for it.
    std::vector<std::pair<const SceneObject*, Behaviour*>> steps;
    for (Behaviour* b : behaviours) steps.emplace_back(&b->object(), b);
    // A start step may destroy objects whose behaviours have not started yet: those are skipped.
    std::set<const SceneObject*> gone;
    struct Watch {
        SceneManager& manager;
        std::function<void(SceneObject*)> notify;
        // Restores the former callback even when a start step throws, and before gone, declared
        // earlier, is destroyed. It goes through the manager since a start step may have put
        // another scene in place.
        ~Watch() { manager.scene_->onDestroy = notify; }
    } watch{*this, scene_->onDestroy};
    scene_->onDestroy = [&gone, notify = watch.notify](SceneObject* o) {
        gone.insert(o);
        if (notify) notify(o);
    };
    for (auto& [obj, b] : steps)
        if (!gone.count(obj)) b->start();
}

void SceneManager::applyPending() {
    if (pending_.empty()) return;
    // Emptied before the load, so that a request made by a start step lands in pending_ for the
    // next round, and a load that throws is not tried again.
    std::string name = std::move(pending_);
    pending_.clear();
    loadNow(name);
}

void SceneManager::keepAcrossLoads(SceneObject* obj) {
    if (!obj) return;
    // Loads look for the mark only among the root's direct children, so a nested object is moved
    // out of its parent first.
    if (obj->parent() && obj->parent() != &scene_->root()) obj->setParent(nullptr);
    obj->keepAcrossLoads = true;
}

void SceneManager::replaceWith(std::unique_ptr<SceneObject> root, const std::string& name) {
    SceneObject& oldRoot = scene_->root();
    std::vector<std::unique_ptr<SceneObject>> survivors;
    std::vector<SceneObject*> leaving;
    // Gathered first and removed after, as removeChild changes the list being walked. With the
    // survivors out, the pass below reports only objects that really go.
    for (auto& c : oldRoot.children())
        if (c->keepAcrossLoads) leaving.push_back(c.get());
    for (SceneObject* s : leaving) survivors.push_back(oldRoot.removeChild(s));
    for (auto& c : oldRoot.children()) notifyTree(*scene_, c.get());

    auto onDestroy = scene_->onDestroy;
    auto fresh = std::make_unique<Scene>();
    fresh->onDestroy = onDestroy;
    fresh->platform = &platform_;
    fresh->name_ = name;
    fresh->root_ = std::move(root);
    fresh->root_->attachTo(fresh.get());
    for (auto& s : survivors) fresh->root_->addChild(std::move(s));
    // Counted on from the old scene rather than from 0, so a reader that remembers version 7 sees
    // 8 and not a number it may have met before.
    fresh->version_ = scene_->version_ + 1;
    fresh->serial_ = scene_->serial_ + 1;
    // The old scene dies here with its root and spares, and oldRoot dangles from now on.
    scene_ = std::move(fresh);
}

}  // namespace hk
