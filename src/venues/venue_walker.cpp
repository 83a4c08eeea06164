/*
 * Moves a scene object about by reading its rotation or position, changing it and writing it back,
 * and connects the arrow keys to an owner. The walker holds no angles of its own, so changes made
 * to the body elsewhere are respected.
 */
#include "venues/venue_walker.hpp"

#include <cmath>

#include "platform/behaviour.hpp"
#include "platform/platform.hpp"

namespace hk {

float normalisedYaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    // fmod keeps the sign of its input: 450 gives 90 directly, but -90 stays -90 and needs the
    // added turn to become 270.
    return y < 0 ? y + 360.0f : y;
}

void VenueWalker::turn(float degrees) {
    Vec3 r = body_->rotation();
    r.y = normalisedYaw(r.y + degrees);
    body_->setRotation(r);
}

void VenueWalker::tilt(float degrees) {
    Vec3 r = body_->rotation();
    r.x += degrees;
    body_->setRotation(r);
}

void VenueWalker::step(const Vec3& by) { body_->setPosition(body_->position() + by); }

// Normalised again on reading, since the body's rotation can also be set without turn.
float VenueWalker::yaw() const { return normalisedYaw(body_->rotation().y); }

void VenueWalker::followArrows(Behaviour& owner, const SceneObject& buttons) {
    Platform& p = owner.platform();
    followArrowButtons(p.scheduler, p.input, owner.object(), buttons);
}

void VenueWalker::followArrows(Behaviour& owner, std::function<void(Arrow)> press) {
    Platform& p = owner.platform();
    followArrowKeys(p.scheduler, p.input, owner.object(), std::move(press));
}

}  // namespace hk
