#pragma once

#include <functional>

#include "platform/arrow_keys.hpp"
#include "platform/vec3.hpp"

namespace hk {

class Behaviour;
class SceneObject;

// Looking and stepping about a venue: the first-person cameras of the restaurant and the
// introduction building, and the game room's walker. The body turns about the vertical axis
// with its yaw kept in 0..360 (the range the facing tests read), tilts, and steps.
class VenueWalker {
  public:
    VenueWalker() = default;
    explicit VenueWalker(SceneObject& body) : body_(&body) {}

    void turn(float degrees);
    void tilt(float degrees);
    void step(const Vec3& by);
    float yaw() const;

    // From the owner's start on, the arrow keys press the direction buttons "Up", "Down",
    // "Left" and "Right" under `buttons`, as a tap on them would, while they are shown.
    static void followArrows(Behaviour& owner, const SceneObject& buttons);
    // From the owner's start on, each arrow-key press goes to `press`.
    static void followArrows(Behaviour& owner, std::function<void(Arrow)> press);

  private:
    SceneObject* body_ = nullptr;
};

// A yaw in degrees taken into [0, 360).
float normalisedYaw(float yaw);

}  // namespace hk
