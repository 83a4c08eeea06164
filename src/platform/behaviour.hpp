#pragma once

#include <string_view>

namespace hk {

class SceneObject;
struct Platform;

// A script attached to a scene object. The platform calls its steps; it reaches the rest of
// the game through `platform()` and through other objects found by name.
class Behaviour {
  public:
    virtual ~Behaviour() = default;

    // The name the scene definitions use for this behaviour, e.g. "AllCsrd".
    virtual std::string_view typeName() const = 0;

    // Runs once after the scene that holds the object has been loaded.
    virtual void start() {}
    // A tap (mouse click) on the object itself.
    virtual void onTap() {}
    // The object's collider touched another object's collider.
    virtual void onContact(SceneObject& /*other*/) {}
    // A named operation with one integer argument, as a button in a scene definition names it
    // ("call": "Btnstart", "arg": 1). Returns false when the behaviour has no such operation.
    virtual bool call(std::string_view /*method*/, int /*arg*/) { return false; }
    // Whether `call` knows the method: a button naming one it does not is refused at load.
    virtual bool handlesCall(std::string_view /*method*/) const { return false; }

    SceneObject& object() const { return *object_; }
    Platform& platform() const { return *platform_; }

  private:
    friend class SceneObject;
    friend class SceneManager;
    SceneObject* object_ = nullptr;
    Platform* platform_ = nullptr;
};

}  // namespace hk
