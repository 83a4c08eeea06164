/*
 * Builds, edits and copies the tree of scene nodes: a parent owns its children, and a node in a
 * scene holds pointers to that scene's version and change record. Setters count changes through
 * those pointers; outside a scene they are null and nothing is counted. addChild hands the scene
 * to the whole added subtree, and setParent moves a node by removeChild followed by addChild.
 * Copies go through copyParts, into new objects for clone and copyAsDefined or into an existing
 * tree for becomeCopyOf.
 */
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/behaviour.hpp"
#include "platform/scene.hpp"

namespace hk {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rotation by Euler degrees applied z first, then x, then y.
Vec3 rotate(const Vec3& v, const Vec3& euler) {
    // With z at 90 and the others at 0, (1, 0, 0) becomes (0, 1, 0), up to rounding.
    float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
    Vec3 a{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    float cx = std::cos(euler.x * kDegToRad), sx = std::sin(euler.x * kDegToRad);
    Vec3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};
    float cy = std::cos(euler.y * kDegToRad), sy = std::sin(euler.y * kDegToRad);
    return {b.x * cy + b.z * sy, b.y, -b.x * sy + b.z * cy};
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)),
      scene_(scene),
      sceneVersion_(scene ? &scene->version_ : nullptr),
      sceneChanges_(scene ? &scene->changes_ : nullptr) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::child(std::string_view name) const {
    // Siblings are often numbered (Card0 ... Card143, Tile0 ... Tile17) and their names' lengths
    // alike: the last letter tells most of them apart before the whole name is compared.
    for (auto& c : children_) {
        const std::string& own = c->name_;
        // Calling back() on an empty string is undefined; equal sizes make both names empty
        // together, so testing one is enough.
        if (own.size() == name.size() && (name.empty() || own.back() == name.back()) && own == name)
            return c.get();
    }
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        // For "Pan1/Usetool" the first round looks up Pan1 and leaves Usetool; with no slash, head
        // is the whole rest and the path becomes empty, ending the loop. An empty path gives this
        // object itself.
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        at = at->child(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (auto* hit = c->findDeep(name)) return hit;
    return nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    markStructureChanged();
}

Vec3 SceneObject::worldPosition() const {
    Vec3 p = position_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        // Each parent scales, then rotates, then shifts: a child at x 1 under an unrotated parent
        // at x 10 with scale 2 ends at x 12. The object's own rotation and scale play no part.
        Vec3 scaled{p.x * o->scale_.x, p.y * o->scale_.y, p.z * o->scale_.z};
        p = rotate(scaled, o->rotation_) + o->position_;
    }
    return p;
}

void SceneObject::setParent(SceneObject* newParent) {
    SceneObject* target = newParent ? newParent : (scene_ ? &scene_->root() : nullptr);
    if (!target || target == parent_ || !parent_) return;
    // Walking up from the target finds a cycle before anything is detached, so a throw leaves the
    // tree as it was.
    for (const SceneObject* up = target; up; up = up->parent_)
        if (up == this) throw std::invalid_argument("cannot move \"" + name_ + "\" under itself");
    auto self = parent_->removeChild(this);
    target->addChild(std::move(self));
}

void SceneObject::setMaterial(size_t part, const std::string& path) {
    // Setting part 5 on an object with two materials gives six entries, with empty paths between.
    // For a non-empty path the count then rises by two, once for the growth and once for the path,
    // so it is not a number of calls.
    if (materials_.size() <= part) {
        materials_.resize(part + 1);
        ++materialsVersion_;
    }
    if (materials_[part] == path) return;
    materials_[part] = path;
    ++materialsVersion_;
    markDirty();
}

void SceneObject::setSprite(const std::string& path) {
    if (sprite_ == path) return;
    sprite_ = path;
    markDirty();
}

void SceneObject::setMirrored(bool on) {
    if (mirrored_ == on) return;
    mirrored_ = on;
    markDirty();
}

void SceneObject::setText(const std::string& text) {
    if (!label_) label_ = Label{};
    if (label_->text == text) return;
    label_->text = text;
    markDirty();
}

void SceneObject::setFontSize(int points) {
    if (!label_) label_ = Label{};
    label_->fontSize = points;
    markDirty();
}

void SceneObject::setLabel(const Label& label) {
    label_ = label;
    markDirty();
}

void SceneObject::setRect(const Rect& r) {
    if (rect_ == r) return;
    rect_ = r;
    markDirty();
}

Rect SceneObject::screenRect() const {
    Rect r = rect_;
    // The sum stops at the first parent that is not on screen. A button at x 20 in a panel at x
    // 100 gives 120; width and height stay the object's own.
    for (const SceneObject* o = parent_; o && o->onScreen; o = o->parent_) {
        r.x += o->rect_.x;
        r.y += o->rect_.y;
    }
    return r;
}

Behaviour* SceneObject::addBehaviour(std::unique_ptr<Behaviour> b) {
    b->object_ = this;
    // Outside a scene platform_ is not set here; attachTo fills it in when the object joins one.
    if (scene_) b->platform_ = scene_->platform;
    behaviours_.push_back(std::move(b));
    return behaviours_.back().get();
}

const std::type_info& SceneObject::dynamicType(const Behaviour& b) { return typeid(b); }

Behaviour* SceneObject::behaviour(std::string_view typeName) const {
    for (auto& b : behaviours_)
        if (b->typeName() == typeName) return b.get();
    return nullptr;
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> c) {
    c->parent_ = this;
    c->attachTo(scene_);
    children_.push_back(std::move(c));
    markStructureChanged();
    return children_.back().get();
}

std::unique_ptr<SceneObject> SceneObject::removeChild(SceneObject* c) {
    // The objects made and destroyed during play (markers, buttons, pictures) are the newest
    // children of a crowded parent: they are looked for from the end.
    const auto from =
        std::find_if(children_.rbegin(), children_.rend(),
                     [c](const std::unique_ptr<SceneObject>& p) { return p.get() == c; });
    if (from == children_.rend()) return nullptr;
    // base() points one past the element the reverse iterator stands for, so stepping back gives
    // the one to erase.
    const auto it = std::prev(from.base());
    std::unique_ptr<SceneObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    markStructureChanged();
    return out;
}

void SceneObject::attachTo(Scene* scene) {
    scene_ = scene;
    sceneVersion_ = scene ? &scene->version_ : nullptr;
    sceneChanges_ = scene ? &scene->changes_ : nullptr;
    if (scene)
        for (auto& b : behaviours_) b->platform_ = scene->platform;
    for (auto& c : children_) c->attachTo(scene);
}

std::unique_ptr<SceneObject> SceneObject::clone(const std::string& newName) const {
    // Built outside any scene, so making the copy counts no change until addChild puts it into
    // one.
    auto copy = std::make_unique<SceneObject>(newName.empty() ? name_ : newName, nullptr);
    copy->copyParts(*this);
    copy->children_.reserve(children_.size());
    for (auto& c : children_) copy->addChild(c->clone(""));
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::copyAsDefined() const {
    auto copy = std::make_unique<SceneObject>(name_, nullptr);
    copy->copyParts(*this);
    copy->materialsVersion_ = materialsVersion_;
    copy->keepAcrossLoads = keepAcrossLoads;
    return copy;
}

// Fields are written directly, so nothing is marked dirty. A new drawing field must be added here,
// or clone, copyAsDefined and becomeCopyOf all miss it.
void SceneObject::copyParts(const SceneObject& from) {
    shape = from.shape;
    size = from.size;
    color = from.color;
    alpha = from.alpha;
    onScreen = from.onScreen;
    camera = from.camera;
    collider = from.collider;
    interactable = from.interactable;
    active_ = from.active_;
    position_ = from.position_;
    rotation_ = from.rotation_;
    scale_ = from.scale_;
    materials_ = from.materials_;
    sprite_ = from.sprite_;
    mirrored_ = from.mirrored_;
    label_ = from.label_;
    rect_ = from.rect_;
}

bool SceneObject::reusable() const {
    if (!behaviours_.empty()) return false;
    for (auto& c : children_)
        if (!c->reusable()) return false;
    return true;
}

// Compares child counts level by level, pairing children by position. becomeCopyOf depends on a
// match, since it indexes the source's children by this object's count.
bool SceneObject::sameMakeUp(const SceneObject& other) const {
    if (children_.size() != other.children_.size()) return false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->sameMakeUp(*other.children_[i])) return false;
    return true;
}

void SceneObject::becomeCopyOf(const SceneObject& from, const std::string& newName) {
    // What a fresh clone would be: the fields clone does not copy take their first values.
    name_ = newName.empty() ? from.name_ : newName;
    onClick = nullptr;
    keepAcrossLoads = false;
    materialsVersion_ = 0;
    copyParts(from);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->becomeCopyOf(*from.children_[i], "");
}

}  // namespace hk
