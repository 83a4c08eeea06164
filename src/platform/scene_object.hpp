#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"

namespace hk {

class Behaviour;
class Scene;
class SceneObject;

// What changed in a scene since a renderer last looked: the few objects changed in their own
// place or drawing parts, so that it looks at those alone, or `all` after anything else (more
// objects, objects added, removed, shown or hidden, a new scene).
struct SceneChanges {
    static constexpr size_t kKept = 4;
    std::array<const SceneObject*, kKept> objects{};
    size_t count = 0;
    bool all = true;
    // A change by `by` to its own place or parts.
    void note(const SceneObject* by);
};

// A text label on an object (on-screen or in the world).
struct Label {
    std::string text;
    int fontSize = 14;
    Vec3 color{0, 0, 0};
    std::string align = "center";  // "left", "center", "right"
};

// Placement of an on-screen ("Canvas") object: a rectangle in canvas units of a 1280 x 720
// reference screen, origin at the bottom-left corner, relative to the parent's rectangle.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A perspective camera as the scene places it; `viewport` is the normalised screen rectangle
// the picture is drawn into (set by the camera fitting).
struct Camera {
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000;
    Rect viewport{0, 0, 1, 1};
    Vec3 background{0.1f, 0.1f, 0.1f};
};

// One node of the scene graph. Fields are plain so that controllers read and write them
// directly; anything that changes what is drawn goes through a setter that marks the scene dirty.
class SceneObject {
  public:
    explicit SceneObject(std::string name, Scene* scene = nullptr);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Direct child by name, or a descendant by a path such as "Pan1/Usetool".
    SceneObject* child(std::string_view name) const;
    SceneObject* find(std::string_view path) const;
    // First descendant (depth first, this object included) with the name.
    SceneObject* findDeep(std::string_view name);

    // Shown flag of this object itself, and whether it and all its parents are shown.
    bool active() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Local transform relative to the parent.
    const Vec3& position() const { return position_; }
    const Vec3& rotation() const { return rotation_; }
    const Vec3& scale() const { return scale_; }
    // The table sets every piece's place many times a hand, most often to where it is.
    void setPosition(const Vec3& p) { setIfChanged(position_, p); }
    void setRotation(const Vec3& r) { setIfChanged(rotation_, r); }
    void setScale(const Vec3& s) { setIfChanged(scale_, s); }
    // All three at once, one change when any differs: the shuffle stacks every piece anew.
    void setTransform(const Vec3& p, const Vec3& r, const Vec3& s) {
        if (position_ == p && rotation_ == r && scale_ == s) return;
        position_ = p;
        rotation_ = r;
        scale_ = s;
        markDirty();
    }
    // World position (parents' transforms applied; rotation z, then x, then y).
    Vec3 worldPosition() const;

    // Moves this object under another parent (nullptr: the scene root), keeping its local fields.
    void setParent(SceneObject* parent);

    // Drawing parts. `shape` is what the renderer draws: "piece" (a tile box), "box", "quad",
    // "cylinder", "sphere", "line", "panel", "image", "button", "text", "" (nothing).
    std::string shape;
    Vec3 size{1, 1, 1};   // shape dimensions before scale
    Vec3 color{1, 1, 1};  // tint of the shape
    float alpha = 1;
    // Materials by resource path, one per mesh part (a tile piece has several; part 5 is the back).
    const std::vector<std::string>& materials() const { return materials_; }
    // Grows with every change of the materials: the same count means the same materials.
    uint32_t materialsVersion() const { return materialsVersion_; }
    void setMaterial(size_t part, const std::string& path);
    const std::string& sprite() const { return sprite_; }
    void setSprite(const std::string& path);
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool on);
    // Text label; present only on objects that have one.
    const std::optional<Label>& label() const { return label_; }
    void setText(const std::string& text);
    void setFontSize(int points);
    void setLabel(const Label& label);

    // On-screen object ("Canvas" child): placed by `rect`, hit before scene objects.
    bool onScreen = false;
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r);
    // Screen rectangle in reference canvas units, parents' rectangles applied.
    Rect screenRect() const;

    std::optional<Camera> camera;
    // Contact volume (half extents, centred on the object), for walking into doors and walls.
    std::optional<Vec3> collider;
    // What a tap on this on-screen control does (buttons). Scene objects use Behaviour::onTap.
    std::function<void()> onClick;
    bool interactable = true;
    // A top-level object that moves into every scene loaded after this one.
    bool keepAcrossLoads = false;

    // Behaviours attached to this object, in attachment order.
    Behaviour* addBehaviour(std::unique_ptr<Behaviour> b);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    Behaviour* behaviour(std::string_view typeName) const;
    // The run-time type of a behaviour, asked where Behaviour is a complete type (clang
    // refuses typeid on the forward-declared class inside this header).
    static const std::type_info& dynamicType(const Behaviour& b);
    // The first behaviour that is a T. Most lookups name the exact type of the behaviour,
    // which is told apart without a full dynamic cast.
    template <class T>
    T* get() const {
        for (auto& b : behaviours_) {
            if (dynamicType(*b) == typeid(T)) return static_cast<T*>(b.get());
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    // Children are owned; adding takes ownership and sets the parent.
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> removeChild(SceneObject* child);

    // A deep copy of the object and its children: parts, label, rect, collider and camera.
    // Behaviours and the click action are not copied; the copier attaches what it needs.
    std::unique_ptr<SceneObject> clone(const std::string& newName) const;
    // This object alone as a scene definition made it: what a copy takes, and the materials'
    // change count and the keep flag, which a copy starts afresh.
    std::unique_ptr<SceneObject> copyAsDefined() const;

  private:
    friend class Scene;
    friend class SceneManager;
    // Every change to what is drawn counts on the scene's version: kept at hand, since the
    // table moves pieces hundreds of times a hand.
    void markDirty() {
        if (!sceneVersion_) return;
        ++*sceneVersion_;
        if (!sceneChanges_->all) sceneChanges_->note(this);
    }
    // A change to what there is: children added or removed, the object shown or hidden.
    void markStructureChanged() {
        if (!sceneVersion_) return;
        ++*sceneVersion_;
        sceneChanges_->all = true;
    }
    void setIfChanged(Vec3& field, const Vec3& value) {
        if (field == value) return;
        field = value;
        markDirty();
    }
    void attachTo(Scene* scene);
    // The drawing parts, place, label, rect, collider and camera that a copy takes.
    void copyParts(const SceneObject& from);
    // A destroyed object that may stand in for a new copy: no behaviours in its tree.
    bool reusable() const;
    // The same tree of children, however they are named or drawn.
    bool sameMakeUp(const SceneObject& other) const;
    // Turns this object, of the same make-up, into what from.clone(newName) would give.
    void becomeCopyOf(const SceneObject& from, const std::string& newName);

    std::string name_;
    Scene* scene_ = nullptr;
    uint64_t* sceneVersion_ = nullptr;  // the scene's version, when in a scene
    SceneChanges* sceneChanges_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    bool active_ = true;
    Vec3 position_{}, rotation_{}, scale_{1, 1, 1};
    std::vector<std::string> materials_;
    uint32_t materialsVersion_ = 0;
    std::string sprite_;
    bool mirrored_ = false;
    std::optional<Label> label_;
    Rect rect_{};
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace hk
